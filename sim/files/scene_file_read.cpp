// Reading scene files.
//
// Every check names the place in the file with a JSON path (items[3].parent)
// and says what was expected there, so that a person can fix the file from
// the message alone.  Syntax errors give line and column instead.  Every
// step costs time linear in the size of the file: a rig of 200,000 items
// or a parent chain 100,000 deep loads in well under a second.
#include <algorithm>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "sim/files/field_tables.h"
#include "sim/files/json_parse.h"
#include "sim/files/scene_fields.h"
#include "sim/files/scene_file.h"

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

class SceneReader {
 public:
  explicit SceneReader(const std::string &fileName) : fileName_(fileName) {}

  SceneFileContents read(std::string_view text) {
    const Json document = parseJsonDocument(text, fileName_);
    readDocument(document);
    return SceneFileContents{std::move(scene_), std::move(warnings_)};
  }

 private:
  void readDocument(const Json &document) {
    if (!document.is_object()) reading_.expected("", "an object with the scene's fields", document);
    auto items = document.find(std::string(kItemsField));
    if (items == document.end()) {
      // An unknown field is the likelier fault: name it first.
      readRows<Scene>(kSceneFieldRows, reading_, document, "", scene_, kOtherSceneFields);
      reading_.fail("items", "missing; expected the array of the scene's items");
    }
    if (!items->is_array()) reading_.expected("items", "an array of items", *items);

    // Names first, in file order, so that serials follow the file and
    // references may point forward.
    scene_.items.reserve(items->size());
    idByName_.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) addItem((*items)[i], elementPath("items", i));
    for (std::size_t i = 0; i < items->size(); ++i) {
      readRows<Item>(kItemFieldRows, reading_, (*items)[i], elementPath("items", i), scene_.items[i],
                     kItemIdentityFields);
    }
    // The rows set parents directly, past the scene's index.
    scene_.reindex();
    checkParentChains(*items);
    assignDefaultObjects(*items);
    readRows<Scene>(kSceneFieldRows, reading_, document, "", scene_, kOtherSceneFields);
  }

  void addItem(const Json &value, const std::string &path) {
    if (!value.is_object()) reading_.expected(path, "an object with an item's fields", value);
    auto kindValue = value.find("kind");
    if (kindValue == value.end()) {
      reading_.fail(memberPath(path, "kind"), "missing; expected " + joinQuoted(kKindNames));
    }
    auto kind = kindFromName(kindValue->is_string() ? kindValue->get<std::string>() : std::string());
    if (!kind) reading_.expected(memberPath(path, "kind"), joinQuoted(kKindNames), *kindValue);
    auto nameValue = value.find("name");
    const std::string namePath = memberPath(path, "name");
    if (nameValue == value.end()) reading_.fail(namePath, "missing; expected the item's name");
    std::string name = readPlainText(reading_, *nameValue, namePath, "a text");
    if (name.empty()) reading_.fail(namePath, "expected a name that is not empty, got \"\"");
    auto [known, added] = idByName_.try_emplace(name, 0);
    if (!added) {
      const std::size_t other = static_cast<std::size_t>(scene_.find(known->second) - scene_.items.data());
      reading_.expected(namePath, "a name that no other item has (" + elementPath("items", other) + " has it)",
                        *nameValue);
    }
    if (holdsControlCharacters(name)) {
      warnings_.push_back(fileName_ + ": " + namePath + ": the name " + describeJson(*nameValue) +
                          " holds control characters; the plug-in gets them as they are");
    }
    Item &item = scene_.add(*kind, std::move(name), 0);
    // What the file leaves out, from the one definition of it.
    Item base = leftOut_[static_cast<std::size_t>(*kind) - 1];
    base.id = item.id;
    base.name = std::move(item.name);
    item = std::move(base);
    known->second = item.id;
  }

  std::size_t indexOf(std::uint64_t id) const {
    return static_cast<std::size_t>(scene_.find(id) - scene_.items.data());
  }

  // A parent chain that comes back to where it started would make every
  // walk up the hierarchy endless.  Each item is walked over once: a walk
  // stops at an item that an earlier walk has cleared.  Of the items on
  // loops, the message names the first in the file.
  void checkParentChains(const Json &items) const {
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
        const std::uint64_t up = scene_.items[at].parent;
        if (up == 0) break;
        at = indexOf(up);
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
      reading_.expected(memberPath(elementPath("items", firstOnLoop), "parent"),
                        "an item that is not below " + cutForMessage(Json(scene_.items[firstOnLoop].name).dump()),
                        items[firstOnLoop]["parent"]);
    }
  }

  // A bone whose file gives no object belongs, as a new bone does, to the
  // object of its parent: the parent itself when that is an object, else
  // the parent bone's object.  A parent may stand later in the file than
  // its child: the chain above is settled first, without recursion, so
  // that a deep chain cannot exhaust the stack.
  void assignDefaultObjects(const Json &items) {
    std::vector<bool> settled(scene_.items.size());
    for (std::size_t i = 0; i < scene_.items.size(); ++i) {
      settled[i] = scene_.items[i].kind != Kind::Bone || items[i].contains("object");
    }
    std::vector<std::size_t> chain;
    for (std::size_t i = 0; i < scene_.items.size(); ++i) {
      chain.clear();
      for (std::size_t at = i; !settled[at];) {
        settled[at] = true;
        chain.push_back(at);
        const std::uint64_t up = scene_.items[at].parent;
        if (up == 0) break;
        at = indexOf(up);
      }
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Item &bone = scene_.items[*it];
        bone.object = defaultObject(scene_, bone);
      }
    }
  }

  static constexpr std::array<std::string_view, 1> kOtherSceneFields{kItemsField};

  const std::string &fileName_;
  const std::array<Item, 4> leftOut_{leftOutItem(Kind::Object), leftOutItem(Kind::Light), leftOutItem(Kind::Camera),
                                     leftOutItem(Kind::Bone)};
  Scene scene_;
  std::vector<std::string> warnings_;
  std::unordered_map<std::string, std::uint64_t> idByName_;
  FieldReading reading_{fileName_, idByName_, scene_};
};

// Reads at most `limit` bytes and one more, so that a larger file or a
// stream without end is told apart; stops early at a NUL byte, which no
// JSON text holds (the parse names its place), so that /dev/zero is
// refused at once.
std::string readBounded(std::istream &in, std::size_t limit) {
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  std::string text;
  while (text.size() <= limit) {
    const std::size_t before = text.size();
    const std::size_t want = std::min(kChunk, limit + 1 - before);
    text.resize(before + want);
    in.read(text.data() + before, static_cast<std::streamsize>(want));
    text.resize(before + static_cast<std::size_t>(in.gcount()));
    if (text.find('\0', before) != std::string::npos || in.gcount() == 0 || !in) break;
  }
  return text;
}

}  // namespace

SceneFileContents parseScene(std::string_view text, const std::string &fileName) {
  return SceneReader(fileName).read(text);
}

SceneFileContents readSceneFile(const std::filesystem::path &path, std::size_t maxBytes) {
  const std::string name = path.string();
  // Some systems open a directory as a file that reads empty: say what it is.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) throw SceneFileError(name + ": is a directory, not a scene file");
  const std::string tooLarge =
      name + ": larger than " + std::to_string(maxBytes) + " bytes, the most a scene file may hold";
  if (std::filesystem::is_regular_file(path, error)) {
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > maxBytes) throw SceneFileError(tooLarge);
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneFileError(name + ": cannot open the scene file");
  std::string text = readBounded(in, maxBytes);
  if (in.bad()) throw SceneFileError(name + ": cannot read the scene file");
  if (text.size() > maxBytes) throw SceneFileError(tooLarge);
  return parseScene(text, name);
}

}  // namespace sim
