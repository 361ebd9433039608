// Placeholder entry point; the runner lands with the engine core.
int main() { return 0; }
