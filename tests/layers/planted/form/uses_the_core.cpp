// Uses only the layers below it: not reported.
#include "delays/result_texts.hpp"
#include "io/byte_streams.hpp"
#include "numbers/arithmetic.hpp"
