// Stands for every tool in the make overhead benchmark: ends at once, prints
// nothing, so what is timed is starting it and everything around that.
int main() { return 0; }
