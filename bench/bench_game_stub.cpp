// Tests that link the entry without the game get a game that does nothing.
int gameMain() { return 0; }
