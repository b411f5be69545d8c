// Planted: one front end using another beside it.
#include "delays/answer_options.hpp"
#include "tap/tap_mode.hpp"
