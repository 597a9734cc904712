// The item that the field tables take as left out.
#include "sim/files/field_tables.h"

#include "host/scene_services.h"

namespace sim {

Item leftOutItem() {
  Item item;
  item.flags |= ITEM_FLAG_ACTIVE;
  return item;
}

}  // namespace sim
