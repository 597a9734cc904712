#include "run/option_word.h"

namespace tarvelo {

OptionWord optionWord = 0;

}  // namespace tarvelo
