// The item that the field tables take as left out.
#include "sim/files/field_tables.h"

namespace sim {

Item leftOutItem(Kind kind) {
  Scene scratch;
  Item item = scratch.add(kind, std::string(), 0);
  item.flags |= kItemActiveFlag;
  return item;
}

}  // namespace sim
