; The second script: a fresh start with no variables of the first one.
EndTransition
bye=RText "Goodbye!" 251 336 256 1
say goodbye
pause 2
quit
