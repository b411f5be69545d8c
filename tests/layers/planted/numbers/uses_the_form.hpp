// Planted: a header-only item of the form used from a layer below it.
#include "form/text_constants.hpp"
