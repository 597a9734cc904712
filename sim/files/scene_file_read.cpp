// Reading scene files.
//
// The file is read as a stream of the parser's events, each value checked
// as it arrives and put straight into the scene: no document is built, so
// that reading costs little more memory than the scene it gives.  What
// needs every item (a reference to an item further on, the parent chains,
// the selection) is settled at the end of the file.
//
// Every check names the place in the file with a JSON path (items[3].parent)
// and says what was expected there, so that a person can fix the file from
// the message alone.  Syntax errors give line and column instead.  Every
// step costs time linear in the size of the file: a rig of 200,000 items
// or a parent chain 100,000 deep loads in well under a second.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>
#include <vector>

#include "sim/files/field_readers.h"
#include "sim/files/field_tables.h"
#include "sim/files/json_events.h"
#include "sim/scene/page_prefault.h"
#include "sim/files/places_by_name.h"
#include "sim/files/scene_fields.h"
#include "sim/files/scene_file.h"
#include "sim/files/utf8_path.h"

namespace sim {

namespace {

// Characters that a name may hold but that no one types: C0 controls, DEL
// and the C1 controls (UTF-8 C2 80 to C2 9F).
bool holdsControlCharacters(const std::string &text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

class SceneReader final : public ValueReader, private ItemNames {
 public:
  explicit SceneReader(const std::string &fileName) : fileName_(fileName) {}

  // `items` is how many items the file may hold (a hint, which may be
  // wrong either way).
  SceneFileContents read(JsonSource &source, std::size_t items) {
    reserve(items);
    readJsonEvents(source, *this, fileName_);
    finishReading();
    return SceneFileContents{std::move(scene_), std::move(warnings_)};
  }

 private:
  // Room for the items, so that the item list is not moved as it grows
  // (which touches the memory of every item twice).  Only a hint: when
  // the room cannot be had, the list grows as it must.
  void reserve(std::size_t items) {
    try {
      scene_.items.reserve(items);
      objectGiven_.reserve(items);
    } catch (const std::bad_alloc &) {
      scene_.items.shrink_to_fit();
    }
  }

  // The pages of the room made for the items are asked for a block of
  // about 2 MB at a time, ahead of the items that fill them: a hint that
  // counts too many leaves at most one block unused.
  static constexpr std::size_t kPrefaultItems = (std::size_t{2} << 20) / sizeof(Item);
  void prefaultItems() {
    const std::size_t size = itemsAdded_;
    const std::size_t room = scene_.items.capacity() - size;
    if (size % kPrefaultItems != 0 || room == 0) return;
    prefaultForWriting(scene_.items.data() + size, std::min(kPrefaultItems, room) * sizeof(Item));
  }

  // The whole document.
  void plain(const Json &value, const FieldPath &path) override {
    reading_.expected(path, "an object with the scene's fields", value);
  }
  ContainerReader *open(bool isArray, const FieldPath &) override {
    if (isArray) return nullptr;
    sceneFields_.aim(reading_, scene_);
    return &sceneFields_;
  }

  // The name of the item at a place: of those added, or the one being
  // read, which stands after them.
  auto nameAt() const {
    return [this](std::uint32_t place) -> const std::string & { return scene_.items[place].name; };
  }

  // Names refer to the items read so far; any other is read again at the
  // end of the file, when an item further on may have given it.  So is a
  // reference to the item being read, whose kind may be still to come.
  std::uint64_t idOf(const std::string &name) const override {
    const std::uint32_t place = places_.find(name, nameAt());
    if (place < itemsAdded_) return scene_.items[place].id;
    if (allRead_) return 0;
    readLater_ = true;
    return kNameReadLater;
  }
  const Item *item(std::uint64_t id) const override { return scene_.find(id); }


  // The scene's own fields, and its items.
  class SceneFields final : public RecordReader<Scene> {
   public:
    explicit SceneFields(SceneReader &owner) : RecordReader(kSceneFieldRows, kOtherSceneFields), owner_(owner) {}
    bool itemsGiven() const { return itemsGiven_; }

    ValueReader &next(std::string_view key, const FieldPath &path) override {
      if (key != kItemsField) return RecordReader::next(key, path);
      if (itemsGiven_) reading().givenTwice(path);
      itemsGiven_ = true;
      return items_;
    }

   private:
    class Items final : public ValueReader, private ContainerReader {
     public:
      explicit Items(SceneReader &owner) : owner_(owner) {}
      void plain(const Json &value, const FieldPath &path) override {
        owner_.reading_.expected(path, "an array of items", value);
      }
      ContainerReader *open(bool isArray, const FieldPath &) override { return isArray ? this : nullptr; }

     private:
      ValueReader &next(std::string_view, const FieldPath &) override { return owner_.itemValue_; }
      SceneReader &owner_;
    };

    SceneReader &owner_;
    bool itemsGiven_ = false;
    Items items_{owner_};
  };

  class ItemValue final : public ValueReader {
   public:
    explicit ItemValue(SceneReader &owner) : owner_(owner) {}
    void plain(const Json &value, const FieldPath &path) override {
      owner_.reading_.expected(path, "an object with an item's fields", value);
    }
    ContainerReader *open(bool isArray, const FieldPath &) override {
      if (isArray) return nullptr;
      owner_.itemFields_.begin();
      return &owner_.itemFields_;
    }

   private:
    SceneReader &owner_;
  };

  // One item's fields, read into a new item at the end of the scene's
  // list, where it stays (an item is large: moving it there afterwards
  // would cost as much again as its reading).  It gets its identifier at
  // its end, when its kind and name are known; until then it is not among
  // the items added.
  class ItemFields final : public RecordReader<Item> {
   public:
    explicit ItemFields(SceneReader &owner) : RecordReader(kItemFieldRows, kItemFieldsBesideRows), owner_(owner) {}

    void begin() {
      owner_.prefaultItems();
      owner_.scene_.items.push_back(owner_.leftOut_);
      kindGiven_ = nameGiven_ = layoutNameGiven_ = objectGiven_ = false;
      aim(owner_.reading_, owner_.scene_.items.back());
    }

    ValueReader &next(std::string_view key, const FieldPath &path) override {
      bool *given = key == kItemIdentityFields[0]   ? &kindGiven_
                    : key == kItemIdentityFields[1] ? &nameGiven_
                    : key == kItemLayoutNameField   ? &layoutNameGiven_
                                                    : nullptr;
      if (given == nullptr) return RecordReader::next(key, path);
      if (*given) reading().givenTwice(path);
      *given = true;
      return given == &kindGiven_ ? kind_ : given == &nameGiven_ ? name_ : layoutName_;
    }

    void close(const FieldPath &path) override {
      if (!kindGiven_) reading().fail(path.member("kind"), "missing; expected " + joinQuoted(kKindNames));
      if (!nameGiven_) reading().fail(path.member("name"), "missing; expected the item's name");
      owner_.scene_.identifyLast();
      ++owner_.itemsAdded_;
      owner_.objectGiven_.push_back(objectGiven_);
    }

   private:
    // A reference to a name that no item has yet is read again at the end.
    void readLeaf(const FieldRow<Item> &row, const Json &value, const FieldPath &path) override {
      owner_.readLater_ = false;
      RecordReader::readLeaf(row, value, path);
      if (owner_.readLater_) owner_.later_.push_back(Later{owner_.itemsAdded_, &row, value, path.text()});
      if (row.name == kItemObjectField) objectGiven_ = true;
    }

    void readKind(const Json &value, const FieldPath &path) {
      auto kind = kindFromName(value.is_string() ? value.get_ref<const std::string &>() : std::string());
      if (!kind) reading().expected(path, joinQuoted(kKindNames), value);
      record().kind = *kind;
    }

    void readName(const Json &value, const FieldPath &path) {
      std::string &name = record().name;
      name = readPlainText(reading(), value, path, "a text");
      if (name.empty()) reading().fail(path, "expected a name that is not empty, got \"\"");
      const auto place = static_cast<std::uint32_t>(owner_.itemsAdded_);
      const std::uint32_t other = owner_.places_.add(name, place, owner_.nameAt());
      if (other != PlacesByName::kNone) {
        reading().expected(path, "a name that no other item has (" + elementPath("items", other) + " has it)", value);
      }
      warnOfControlCharacters(name, value, path);
    }

    void readLayoutName(const Json &value, const FieldPath &path) {
      std::string name = readPlainText(reading(), value, path, "a text");
      if (name.empty()) reading().fail(path, "expected a name that is not empty, got \"\"");
      warnOfControlCharacters(name, value, path);
      if (owner_.layoutNames_.empty()) owner_.firstLayoutNamePath_ = path.text();
      owner_.layoutNames_.push_back(LayoutName{owner_.itemsAdded_, std::move(name)});
    }

    void warnOfControlCharacters(const std::string &name, const Json &value, const FieldPath &path) {
      if (!holdsControlCharacters(name)) return;
      owner_.warnings_.push_back(owner_.fileName_ + ": " + path.text() + ": the name " + describeJson(value) +
                                 " holds control characters; the plug-in gets them as they are");
    }

    SceneReader &owner_;
    bool kindGiven_ = false;
    bool nameGiven_ = false;
    bool layoutNameGiven_ = false;
    bool objectGiven_ = false;
    PlainValueReader kind_{[this](const Json &value, const FieldPath &path) { readKind(value, path); }};
    PlainValueReader name_{[this](const Json &value, const FieldPath &path) { readName(value, path); }};
    PlainValueReader layoutName_{[this](const Json &value, const FieldPath &path) { readLayoutName(value, path); }};
  };

  // An item's own name beside the name the references use.
  struct LayoutName {
    std::size_t place;  // of the item in the scene
    std::string name;
  };

  // A field of an item that names an item not read before it.
  struct Later {
    std::size_t place;  // of the item in the scene
    const FieldRow<Item> *row;
    Json value;
    std::string path;
  };

  void finishReading() {
    if (!sceneFields_.itemsGiven()) reading_.fail(FieldPath("items"), "missing; expected the array of the scene's items");
    allRead_ = true;
    for (const Later &later : later_) {
      later.row->read(reading_, later.value, FieldPath(later.path), scene_.items[later.place]);
    }
    // The rows set parents directly, past the scene's index.
    scene_.reindex();
    findParentPlaces();
    checkParentChains();
    checkBonesUnderObjects();
    assignDefaultObjects();
    sceneFields_.finish();
    takeLayoutNames();
  }

  // The items' own names, once the names the references use have done
  // their work: only a scene that carries a Layout scene has them.
  void takeLayoutNames() {
    if (layoutNames_.empty()) return;
    if (!scene_.layoutScene)
      reading_.fail(FieldPath(firstLayoutNamePath_),
                    "given in a scene that carries no Layout scene (layoutScene), whose names it keeps");
    for (LayoutName &own : layoutNames_) scene_.items[own.place].name = std::move(own.name);
    scene_.reindex();
  }

  std::size_t indexOf(std::uint64_t id) const {
    return static_cast<std::size_t>(scene_.find(id) - scene_.items.data());
  }

  // The place of each item's parent, found once for the walks up the
  // hierarchy below; kNoParent at the top.
  static constexpr std::size_t kNoParent = SIZE_MAX;
  void findParentPlaces() {
    parentPlaces_.resize(scene_.items.size());
    for (std::size_t i = 0; i < scene_.items.size(); ++i) {
      const std::uint64_t up = scene_.items[i].parent;
      parentPlaces_[i] = up == 0 ? kNoParent : indexOf(up);
    }
  }

  // A parent chain that comes back to where it started would make every
  // walk up the hierarchy endless.  Each item is walked over once: a walk
  // stops at an item that an earlier walk has cleared.  Of the items on
  // loops, the message names the first in the file.
  void checkParentChains() const {
    enum class State : unsigned char { Unknown, OnWalk, Cleared };
    std::vector<State> state(scene_.items.size(), State::Unknown);
    std::size_t firstOnLoop = scene_.items.size();
    std::vector<std::size_t> walk;
    for (std::size_t i = 0; i < scene_.items.size(); ++i) {
      walk.clear();
      std::size_t at = i;
      while (state[at] == State::Unknown) {
        state[at] = State::OnWalk;
        walk.push_back(at);
        const std::size_t up = parentPlaces_[at];
        if (up == kNoParent) break;
        at = up;
      }
      if (state[at] == State::OnWalk && scene_.items[at].parent != 0) {
        // The walk came back to `at`: the loop is the walk from there on.
        for (auto it = std::find(walk.begin(), walk.end(), at); it != walk.end(); ++it) {
          firstOnLoop = std::min(firstOnLoop, *it);
        }
      }
      for (std::size_t w : walk) state[w] = State::Cleared;
    }
    if (firstOnLoop < scene_.items.size()) {
      const Item &item = scene_.items[firstOnLoop];
      const std::string path = memberPath(elementPath("items", firstOnLoop), "parent");
      reading_.expected(FieldPath(path), "an item that is not below " + cutForMessage(Json(item.name).dump()),
                        Json(scene_.items[indexOf(item.parent)].name));
    }
  }

  // Layout keeps every bone under an object, directly or through other
  // bones, and adds one nowhere else: a bone whose parents reach the top
  // of the scene without one cannot be.  Each item is walked over once: a
  // walk stops at an item that an earlier walk has settled.  The message
  // names the first such bone in the file.
  void checkBonesUnderObjects() const {
    enum class Under : unsigned char { Unknown, Object, Nothing };
    std::vector<Under> under(scene_.items.size(), Under::Unknown);
    std::vector<std::size_t> walk;
    for (std::size_t i = 0; i < scene_.items.size(); ++i) {
      if (scene_.items[i].kind != Kind::Bone) continue;
      walk.clear();
      Under found = Under::Nothing;
      for (std::size_t at = i;;) {
        if (under[at] != Under::Unknown || scene_.items[at].kind == Kind::Object) {
          found = under[at] != Under::Unknown ? under[at] : Under::Object;
          break;
        }
        walk.push_back(at);
        const std::size_t up = parentPlaces_[at];
        if (up == kNoParent) break;
        at = up;
      }
      for (std::size_t w : walk) under[w] = found;
      if (found == Under::Object) continue;
      const Item &bone = scene_.items[i];
      reading_.fail(FieldPath(elementPath("items", i)),
                    "expected a bone under an object (Layout keeps every bone under one), got " +
                        cutForMessage(Json(bone.name).dump()) +
                        (bone.parent == 0 ? " at the top of the scene"
                                          : ", whose parents reach the top of the scene without one"));
    }
  }

  // A bone whose file gives no object belongs, as a new bone does, to the
  // object of its parent: the parent itself when that is an object, else
  // the parent bone's object.  A parent may stand later in the file than
  // its child: the chain above is settled first, without recursion, so
  // that a deep chain cannot exhaust the stack.
  void assignDefaultObjects() {
    std::vector<bool> settled(scene_.items.size());
    for (std::size_t i = 0; i < scene_.items.size(); ++i) {
      settled[i] = scene_.items[i].kind != Kind::Bone || objectGiven_[i];
    }
    std::vector<std::size_t> chain;
    for (std::size_t i = 0; i < scene_.items.size(); ++i) {
      chain.clear();
      for (std::size_t at = i; !settled[at];) {
        settled[at] = true;
        chain.push_back(at);
        const std::size_t up = parentPlaces_[at];
        if (up == kNoParent) break;
        at = up;
      }
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Item &bone = scene_.items[*it];
        bone.object = defaultObject(scene_, bone);
      }
    }
  }

  static constexpr std::array<std::string_view, 1> kOtherSceneFields{kItemsField};

  const std::string &fileName_;
  const Item leftOut_ = leftOutItem();
  Scene scene_;
  std::vector<std::string> warnings_;
  PlacesByName places_;
  std::vector<bool> objectGiven_;  // of each item: whether the file gives its object
  std::vector<Later> later_;
  std::vector<LayoutName> layoutNames_;
  std::string firstLayoutNamePath_;  // where the first stands, for the fault of a scene that cannot have them
  std::vector<std::size_t> parentPlaces_;
  std::size_t itemsAdded_ = 0;  // of scene_.items; a last one after them is being read
  bool allRead_ = false;
  mutable bool readLater_ = false;  // whether the last reference read was left for later
  FieldReading reading_{fileName_, *this};
  SceneFields sceneFields_{*this};
  ItemValue itemValue_{*this};
  ItemFields itemFields_{*this};
};

// How many items a text may hold: each item has one "kind" field, and
// each takes at least kLeastItemBytes of text.  A count of the texts
// "kind" finds the items of a plain file at once; a file whose texts say
// "kind" in other places only gets more room than it needs.
constexpr std::string_view kKindKey = "\"kind\"";
constexpr std::size_t kLeastItemBytes = 28;  // {"kind":"bone","name":"B"},

std::size_t countKindKeys(std::string_view text) {
  // Found by its letter k, which a text holds far less often than quotes.
  std::size_t count = 0;
  for (std::size_t at = text.find('k', 1); at != std::string_view::npos; at = text.find('k', at + 1)) {
    if (text.substr(at - 1, kKindKey.size()) == kKindKey) ++count;
  }
  return count;
}

std::size_t itemsHint(std::size_t kindKeys, std::size_t bytes) { return std::min(kindKeys, bytes / kLeastItemBytes + 1); }

// The hint for a file that can be read twice: read once for the count,
// then from the start again.  A stream that cannot seek gets no hint.
std::size_t itemsHint(std::istream &in) {
  const std::istream::pos_type start = in.tellg();
  if (start == std::istream::pos_type(-1)) return 0;
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  std::string chunk(kChunk + kKindKey.size() - 1, '\0');
  std::size_t kept = 0;   // the end of the chunk before, which a key may straddle
  std::size_t kindKeys = 0;
  std::size_t bytes = 0;
  while (in) {
    in.read(chunk.data() + kept, static_cast<std::streamsize>(kChunk));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    bytes += got;
    const std::string_view text(chunk.data(), kept + got);
    kindKeys += countKindKeys(text);
    kept = std::min(text.size(), kKindKey.size() - 1);
    std::copy(text.end() - static_cast<std::ptrdiff_t>(kept), text.end(), chunk.begin());
  }
  in.clear();
  in.seekg(start);
  return in ? itemsHint(kindKeys, bytes) : 0;
}

}  // namespace

SceneFileContents parseScene(std::string_view text, const std::string &fileName) {
  JsonSource source(text, fileName);
  return SceneReader(fileName).read(source, itemsHint(countKindKeys(text), text.size()));
}

SceneFileContents readSceneFile(const std::filesystem::path &path, std::size_t maxBytes) {
  const std::string name = utf8Text(path);
  // Some systems open a directory as a file that reads empty: say what it is.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) throw SceneFileError(name + ": is a directory, not a scene file");
  std::string tooLarge = name + ": larger than " + std::to_string(maxBytes) + " bytes, the most a scene file may hold";
  if (std::filesystem::is_regular_file(path, error)) {
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > maxBytes) throw SceneFileError(tooLarge);
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const int reason = errno;
    throw SceneFileError(name + ": cannot open the scene file" + (reason != 0 ? std::string(": ") + std::strerror(reason) : ""));
  }
  const std::size_t items = std::filesystem::is_regular_file(path, error) ? itemsHint(in) : 0;
  if (in.bad()) throw SceneFileError(name + ": cannot read the scene file");
  JsonSource source(in, name, maxBytes, std::move(tooLarge));
  return SceneReader(name).read(source, items);
}

}  // namespace sim
