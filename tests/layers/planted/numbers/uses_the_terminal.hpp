// Planted: the terminal used from the core, which stands on io/ alone.
#include "terminal/key.hpp"
