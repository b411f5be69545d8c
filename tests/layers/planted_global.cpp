// Planted: a library with a writable global beside a constant, for the
// check that the core's libraries define no writable global.
int g_planted_count = 0;
extern const int kPlantedConstant = 7;

int planted_count() {
  return ++g_planted_count + kPlantedConstant;
}
