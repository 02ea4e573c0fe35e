namespace fake { int placeholder() { return 0; } }
