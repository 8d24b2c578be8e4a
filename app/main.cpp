// Placeholder until the modes exist.
int main() { return 0; }
