// Selecting one item by command, as the walk and the copies of linked
// items do before every command meant for that item.
#ifndef TARVELO_CLONE_SELECT_ITEM_H
#define TARVELO_CLONE_SELECT_ITEM_H

#include "host/command_sink.h"
#include "host/item_id.h"

namespace tarvelo {

// Sends "SelectItem " and the item's eight hexadecimal digits.
void selectItem(const CommandSink &sink, ItemId item) noexcept;

}  // namespace tarvelo

#endif
