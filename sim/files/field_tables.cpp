// The item that the field tables take as left out.
#include "sim/files/field_tables.h"

#include "host/scene_services.h"

namespace sim {

Item leftOutItem(Kind kind) {
  Scene scratch;
  Item item = scratch.add(kind, std::string(), 0);
  item.flags |= ITEM_FLAG_ACTIVE;
  return item;
}

}  // namespace sim
