; The greetings, made when the script is compiled: greetings.1 to greetings.4.
greetings=["Hello there!" "Good morning!" "Nice to see you." "Welcome back!"
count=4
