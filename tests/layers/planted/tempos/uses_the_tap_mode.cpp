// Planted: one front end using another beside it.
#include "delays/result_options.hpp"
#include "tap/tap_session.hpp"
