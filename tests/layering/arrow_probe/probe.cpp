// Holds one function that takes no arguments and returns zero.
int probe() {
    return 0;
}
