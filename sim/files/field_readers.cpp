// Gathering short arrays for the codecs that read them whole.
#include "sim/files/field_readers.h"

namespace sim {

ContainerReader *ArrayCollector::begin(ValueReader &owner) {
  owner_ = &owner;
  elements_.clear();
  tooLong_ = false;
  return this;
}

void ArrayCollector::plain(const Json &value, const FieldPath &) {
  if (elements_.size() < kMostElements) {
    elements_.push_back(value);
  } else {
    tooLong_ = true;
  }
}

// Given as it is: a conditional of elements_ and an empty array would be
// a copy of elements_.
void ArrayCollector::close(const FieldPath &path) {
  if (tooLong_) {
    owner_->plain(Json::array(), path);
  } else {
    owner_->plain(elements_, path);
  }
}

}  // namespace sim
