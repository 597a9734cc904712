#include "shell/option_word.h"

namespace tarvelo {

std::uint32_t optionWord = 0;

}  // namespace tarvelo
