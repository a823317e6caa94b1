// Commands that link the platform layer without the game get a game that does nothing.
int gameMain() { return 0; }
