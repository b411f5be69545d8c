// Uses only the layers below it: not reported.
#include "delays/result_texts.hpp"
#include "numbers/arithmetic.hpp"
#include "io/byte_streams.hpp"
