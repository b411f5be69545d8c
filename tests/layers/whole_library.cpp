// Linked with every object of one library and only the libraries below it:
// a reference from the library to a layer above it fails this link.
int main() {
  return 0;
}
