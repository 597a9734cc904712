// Reading a Layout scene line by line.  Items are declared by
// LoadObjectLayer, AddNullObject, AddBone (a bone of the object declared
// last), AddLight and AddCamera; the lines after a declaration belong to
// that item up to the next.  References may name items further on, so
// they are settled at the end: in version 3 by the items' numbers in file
// order, in versions 4 and 5 by the identifiers on the declarations.
#include "sim/files/lws_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <optional>
#include <unordered_map>

#include "sim/files/lws_fields.h"
#include "sim/files/lws_keywords.h"

namespace sim {

namespace {

constexpr std::string_view kMagic = "LWSC";
constexpr int kFirstVersion = 3, kLastVersion = 5;
constexpr int kFirstIdVersion = 4;  // declarations carry identifiers from here
constexpr double kDefaultFramesPerSecond = 30.0;
constexpr std::size_t kChannels = 9;
// The top four bits of an identifier are its kind: 0x20000001 >> 28 is 2, a light.
constexpr unsigned kKindShift = 28;
// In version 3 a bone's value holds, below the kind, its number among the object's bones from bit
// 16 and the object's number in the low 16 bits. 0x40020001 is bone 2 of object 1, both counted
// from 0.
constexpr unsigned kBoneNumberShift = 16;
constexpr std::uint32_t kBoneObjectMask = 0xFFFFu, kBoneNumberMask = 0xFFFu;

bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Leading blanks are not skipped: text that begins with one gives an empty word, so callers pass
// text without them.
std::string_view firstWord(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && !blank(text[end])) ++end;
  return text.substr(0, end);
}

// Lines that belong to an object after its bones: a bone's lines end there.
bool objectTrailing(std::string_view keyword) {
  static constexpr std::string_view kKeywords[] = {
      "Plugin",       "ShadowOptions", "SubdivisionOrder", "SubPatchLevel",  "BoneFalloffType", "FasterBones",
      "UseBonesFrom", "MorphTarget",   "MorphSurfaces",    "ObjectDissolve", "DistanceDissolve", "ObjPolygonSize"};
  return std::find(std::begin(kKeywords), std::end(kKeywords), keyword) != std::end(kKeywords);
}

// Scene lines that follow the last object (the global light settings) and
// the last camera (the render, effects and interface settings).
bool afterObjects(std::string_view keyword) {
  return keyword.starts_with("Ambient") || keyword.starts_with("Radiosity") || keyword == "DoubleSidedAreaLights";
}

bool afterCameras(std::string_view keyword) {
  static constexpr std::string_view kKeywords[] = {
      "GlobalFrameSize",  "SolidBackdrop",     "BackdropColor", "ZenithColor", "FogType",       "RenderMode",
      "DataOverlayLabel", "ViewConfiguration", "GridNumber",    "CurrentObject", "GraphEditorData"};
  return std::find(std::begin(kKeywords), std::end(kKeywords), keyword) != std::end(kKeywords);
}

// The object's name as Layout gives it: the file name without folders and
// extension (paths hold '/', '\\' or "disk:").
std::string objectStem(std::string_view path) {
  // "Objects/hero.v2.lwo" gives "hero.v2": only what follows the last dot is cut, and only after
  // the folders are gone, so a dot in a folder's name does no harm.
  const std::size_t slash = path.find_last_of("/\\:");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const std::size_t dot = path.rfind('.');
  // A dot at the very front is kept, so ".lwo" stays whole. A path that ends in a separator does
  // give an empty name, which declareObject refuses.
  if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
  return std::string(path);
}

// A reference as read, kept until finish() looks it up. The item is an index and not a pointer,
// since scene_.items may move as it grows; place and text let a late fault still name its line.
struct PendingReference {
  std::size_t item;
  LwsReference which;
  std::uint32_t value;
  bool decimal;  // a version 3 goal: the object's number + 1
  LwsPlace place;
  std::string text;
};

// Goes over the lines once, with line_ as the shared cursor and current_ as the item that gets
// them. read() moves the results out of the members, so a Reader serves for one reading. Faults
// leave as exceptions, so no half-read scene is returned.
class Reader final : private LwsReading {
 public:
  Reader(const LwsDocument &document, const std::string &fileName, bool withLayout)
      : document_(document), fileName_(fileName), withLayout_(withLayout) {}

  LwsRead read() {
    if (withLayout_ && document_.text().size() > kMaxSceneFileBytes)
      throw SceneFileError(fileName_ + ": larger than " + std::to_string(kMaxSceneFileBytes) +
                           " bytes, the most a scene file may hold");
    refuseNul();
    header();
    // Needs version_ from header() to know whether room for identifiers is wanted too.
    reserveItems();
    scene_.keyTimes = kLayoutKeyTimes;
    for (line_ = 2; line_ < document_.lineCount();) statementsOfLine();
    // No declaration follows the last item to close it, so it is checked and ended here.
    // placeGroups needs the ends that endItems sets.
    checkNamed();
    endItems(document_.lineCount());
    placeGroups();
    finish();
    LwsRead read;
    layout_.time = scene_.time;
    read.contents.scene = std::move(scene_);
    read.contents.warnings = std::move(warnings_);
    layout_.version = version_;
    layout_.framesPerSecond = framesPerSecond_;
    read.layout = std::move(layout_);
    read.loads = std::move(loaded_);
    return read;
  }

 private:
  LwsPlace place(std::size_t line) const { return {&fileName_, line}; }
  [[noreturn]] void fail(std::size_t line, const std::string &what) const { failAt(place(line), what); }

  // Where line `line` starts in the text (its size for the line after the
  // last).
  LwsOffset offsetOf(std::size_t line) const {
    return static_cast<LwsOffset>(line >= document_.lineCount() ? document_.text().size() : document_.lineStart(line));
  }
  // Where the text of line `line` ends, before its line end.
  std::size_t lineEnd(std::size_t line) const { return document_.lineStart(line) + document_.line(line).size(); }
  // The statement of the bytes from `begin` to `end`.
  static LwsStatement statementOf(std::size_t begin, std::size_t end, int row) {
    return {static_cast<LwsOffset>(begin), static_cast<LwsOffset>(end), row};
  }

  // Room for the items, counted from the declarations at the starts of
  // lines, so that the item list is not moved as it grows (which would
  // hold two lists at once).  Only a hint: without the room, the list grows.
  void reserveItems() {
    std::size_t declarations = 0;
    const std::string_view text = document_.text();
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
      // At most ten characters are compared, so "LoadObjectLayer" matches as "LoadObject" does. An
      // indented declaration is missed and any other line starting with Add is counted, which
      // changes only the room.
      const std::string_view next = text.substr(at + 1, kLoadObject.size());
      if (next.starts_with(kAdd) || next == kLoadObject) ++declarations;
    }
    try {
      scene_.items.reserve(declarations);
      if (withLayout_) layout_.items.reserve(declarations);
      if (version_ >= kFirstIdVersion) fileIds_.reserve(declarations);
    } catch (const std::bad_alloc &) {
      // Gives back what was reserved before the failure; the lists are still empty at this point.
      scene_.items.shrink_to_fit();
      layout_.items.shrink_to_fit();
    }
  }
  static constexpr std::string_view kAdd = "Add", kLoadObject = "LoadObject";

  void header() {
    for (std::size_t line = 0; line < std::min<std::size_t>(2, document_.lineCount()); ++line) checkLength(line);
    if (document_.lineCount() < 2 || trimmed(document_.line(0)) != kMagic) fail(0, "expected LWSC, the start of a Layout scene");
    const std::string_view version = trimmed(document_.line(1));
    LwsFields fields("LWSC version", version, place(1));
    const long long v = fields.integer("the version of the scene format");
    if (v == 1 || v == 2)
      fail(1, "version " + std::to_string(v) +
                  " of the Layout scene format (Layout 5 and earlier) has an older motion syntax, which tarvelo does not "
                  "read; save the scene in Layout 6 or later");
    if (v < kFirstVersion || v > kLastVersion)
      fail(1, "unknown version " + std::to_string(v) + " of the Layout scene format; expected 3, 4 or 5");
    // From here on version_ is 3, 4 or 5, which the later comparisons with kFirstIdVersion rely
    // on.
    version_ = static_cast<int>(v);
    layout_.versionLine = statementOf(document_.lineStart(1), lineEnd(1), LwsStatement::kVerbatim);
  }

  // A NUL byte has no place in a scene's text: a name holding one would
  // reach the plug-in cut there, and no JSON text could carry the file.
  void refuseNul() const {
    const std::string &text = document_.text();
    const std::size_t nul = text.find('\0');
    if (nul == std::string::npos) return;
    // The number of line feeds before the NUL is its line counted from 0, as fail() expects.
    fail(static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n')),
         "a NUL byte, which no line of a Layout scene holds");
  }

  void checkLength(std::size_t line) const {
    if (document_.line(line).size() > kMaxLayoutLineBytes)
      fail(line, "longer than " + std::to_string(kMaxLayoutLineBytes) + " bytes, the most a line of a Layout scene may hold");
  }

  // Every statement of the line at line_ (two where Layout glued a line
  // to the stiffness before it), advancing line_ past what they took.
  void statementsOfLine() {
    checkLength(line_);
    const std::string_view text = document_.line(line_);
    const std::size_t start = document_.lineStart(line_);
    std::size_t indent = 0;
    while (indent < text.size() && blank(text[indent])) ++indent;
    std::string_view body = text.substr(indent);
    // Blank lines and comments are kept as they stand, with the item they fall in.
    if (trimmed(body).empty() || body.starts_with("//")) {
      verbatim(start, start + text.size());
      ++line_;
      return;
    }
    if (body.front() == '{') {
      // skipBlock leaves line_ after the closing }, so the statement ends on the line before
      // line_.
      skipBlock();
      addStatement(statementOf(start, lineEnd(line_ - 1), LwsStatement::kBlock));
      return;
    }
    if (trimmed(body) == "}") fail(line_, "a } that closes no block");
    std::size_t from = start + indent;
    // A glued line takes two turns. In "HJointStiffness 50PController 3" the scan stops at 18, the
    // P, so the first statement is "HJointStiffness 50" and the next turn starts at "PController
    // 3".
    while (true) {
      std::string_view rest = std::string_view(document_.text()).substr(from, start + text.size() - from);
      const std::string_view keyword = firstWord(rest);
      std::size_t end = start + text.size();
      if (keyword == "HJointStiffness") {
        // "HJointStiffness 50PController 3": a capital letter after the
        // number starts the next statement.
        std::size_t at = keyword.size();
        while (at < rest.size() && blank(rest[at])) ++at;
        while (at < rest.size() && !(rest[at] >= 'A' && rest[at] <= 'Z') && !blank(rest[at])) ++at;
        if (at < rest.size() && rest[at] >= 'A' && rest[at] <= 'Z') end = from + at;
      }
      // A motion or a plug-in block moves line_ past its own lines. The loop must then stop, as
      // from, start and text still belong to the old line.
      const std::size_t lineBefore = line_;
      statement(keyword, rest.substr(0, end - from).substr(keyword.size()), from, end);
      if (line_ != lineBefore || end == start + text.size()) break;
      from = end;
    }
    // Steps on after a statement that left line_ where it was. The test against lineCount comes
    // first, so that lineStart is not asked for a line past the last.
    if (line_ == document_.lineCount() || document_.lineStart(line_) <= start) ++line_;
  }

  // Past the braced block opening at line_; line_ ends after its "}".
  void skipBlock() {
    const std::size_t first = line_;
    std::size_t depth = 0;
    for (; line_ < document_.lineCount(); ++line_) {
      checkLength(line_);
      const std::string_view body = trimmed(document_.line(line_));
      // Depth grows on a line that begins with { and falls on one that is only }. Callers start on
      // an opening line, so depth is at least 1 before a } is met and cannot pass below 0.
      if (!body.empty() && body.front() == '{') {
        if (++depth > kMaxSceneFileNesting)
          fail(line_, "blocks nested deeper than " + std::to_string(kMaxSceneFileNesting) + ", the most a scene file may nest");
      } else if (body == "}" && --depth == 0) {
        ++line_;
        return;
      }
    }
    // Reported at the opening line, since line_ has run to the end of the file by now.
    fail(first, "the block " + quotedForMessage(trimmed(document_.line(first))) + " opened here has no closing }");
  }

  void verbatim(std::size_t begin, std::size_t end) { addStatement(statementOf(begin, end, LwsStatement::kVerbatim)); }

  // A statement of the item being read, after its others.
  void addStatement(const LwsStatement &statement) {
    if (!withLayout_ || current_ < 0) return;
    LwsItemLines &lines = layout_.items[static_cast<std::size_t>(current_)];
    // An item's statements are linked by index, since an object's lines go on after those of its
    // bones and so need not be neighbours. The index is taken before push_back and the link set
    // after it, because push_back may move the statements.
    const auto at = static_cast<std::uint32_t>(layout_.statements.size());
    layout_.statements.push_back(statement);
    (lines.last == kLwsNone ? lines.first : layout_.statements[lines.last].next) = at;
    lines.last = at;
  }

  Item *currentItem() { return current_ < 0 ? nullptr : &scene_.items[static_cast<std::size_t>(current_)]; }

  void statement(std::string_view keyword, std::string_view rest, std::size_t begin, std::size_t end) {
    LwsFields fields(keyword, rest, place(line_));
    // Comes before the choice below: a Plugin after the bones belongs to the object, and
    // pluginBlock adds its block to whichever item is current.
    if (objectTrailing(keyword)) backToTheObject();
    if (keyword == "LoadObjectLayer" || keyword == "LoadObject" || keyword == "AddNullObject") {
      declareObject(keyword, fields, begin, end);
    } else if (keyword == "AddBone") {
      declareBone(fields, begin, end);
    } else if (keyword == "AddLight" || keyword == "AddCamera") {
      declare(keyword == "AddLight" ? Kind::Light : Kind::Camera, fields, begin, end);
    } else if (keyword == "ObjectMotion" || keyword == "BoneMotion" || keyword == "LightMotion" ||
               keyword == "CameraMotion") {
      motion(fields, begin);
    } else if (keyword == "Plugin") {
      pluginBlock(begin);
    } else if (keyword == "FramesPerSecond") {
      framesPerSecond_ = fields.real("the frames per second");
      // finish() divides by this number, so 0 must not get through.
      if (!(framesPerSecond_ > 0.0)) fields.fail("expected a number of frames per second above 0");
      verbatim(begin, end);
    } else if (keyword == "CurrentFrame") {
      // Kept as a frame until finish(), since FramesPerSecond may stand on a later line.
      currentFrame_ = fields.real("the current frame");
      currentFrameLine_ = line_;
      layout_.currentFrame = statementOf(begin, end, LwsStatement::kVerbatim);
      verbatim(begin, end);
    } else {
      other(keyword, fields, begin, end);
    }
  }

  void other(std::string_view keyword, LwsFields &fields, std::size_t begin, std::size_t end) {
    Item *item = currentItem();
    if (item != nullptr && ((item->kind == Kind::Object && afterObjects(keyword)) || afterCameras(keyword))) {
      // endItems and checkNamed both look at current_, so they run before it is cleared. With no
      // item the row below is -1, and verbatim records nothing outside an item.
      endItems(line_);
      checkNamed();
      current_ = -1;
      item = nullptr;
    }
    const int row = item == nullptr ? -1 : lwsRowOf(keyword, item->kind);
    if (row < 0) {
      // A keyword without a row for this kind is no fault; its line is kept as it stands.
      verbatim(begin, end);
      return;
    }
    lwsRows()[static_cast<std::size_t>(row)].read(fields, *item, *this);
    addStatement(statementOf(begin, end, row));
  }

  // A line of the object after its bones ends the bone being read; the
  // first such line of an object without bones is where its bones go.
  void backToTheObject() {
    Item *item = currentItem();
    if (item == nullptr) return;
    if (item->kind == Kind::Bone) {
      // endBone and checkNamed still need the bone as the current item, so the switch to the
      // object comes last.
      endBone(line_);
      checkNamed();
      current_ = static_cast<int>(currentObject_);
    } else if (item->kind == Kind::Object && withLayout_ && layout_.items[currentObject_].bonesEnd == 0) {
      // Only the first such line counts, as 0 stands for not yet set. Offset 0 is in the header,
      // so no real end is mistaken for it.
      layout_.items[currentObject_].bonesEnd = offsetOf(line_);
    }
  }

  // The end of the bone being read, at `line`: its object's bones go on
  // to there.
  void endBone(std::size_t line) {
    if (!withLayout_) return;
    layout_.items[static_cast<std::size_t>(current_)].end = offsetOf(line);
    // Moved on with each bone, so after three bones it is the end of the third.
    layout_.items[currentObject_].bonesEnd = offsetOf(line);
  }

  // The end, at `line`, of the item being read and of the object before
  // it with all its bones.
  void endItems(std::size_t line) {
    if (!withLayout_ || current_ < 0) return;
    if (scene_.items[static_cast<std::size_t>(current_)].kind == Kind::Bone) endBone(line);
    LwsItemLines &lines = layout_.items[static_cast<std::size_t>(current_)];
    if (lines.end == 0) lines.end = offsetOf(line);
    if (lastObject_ >= 0) {
      LwsItemLines &object = layout_.items[static_cast<std::size_t>(lastObject_)];
      // An end already set is kept: the object ended where the next light or object was declared,
      // and a light that ends later must not stretch it.
      if (object.end == 0) object.end = offsetOf(line);
      // With neither bones nor trailing lines, the place for bones is the object's own end.
      if (object.bonesEnd == 0) object.bonesEnd = object.end;
    }
  }

  // Where a new item of each kind goes: after the last of that kind.
  void placeGroups() {
    if (!withLayout_) return;
    for (std::size_t i = 0; i < scene_.items.size(); ++i) {
      const Kind kind = scene_.items[i].kind;
      if (kind == Kind::Bone) continue;
      // Kinds 1 to 3 go to slots 0 to 2; bones were skipped above, as they belong inside their
      // object. A kind without items leaves its slot as it was.
      LwsOffset &end = layout_.groupEnd[static_cast<std::size_t>(kind) - 1];
      end = std::max(end, layout_.items[i].end);
    }
  }

  // Closes what came before, adds the item and makes it current. A bone ends only a bone before
  // it, since the object goes on around its bones; any other kind ends the object too. The
  // reference returned is good until the next item is added, which may move the list.
  Item &newItem(Kind kind, std::size_t begin, std::size_t end, std::optional<std::uint32_t> fileId) {
    if (kind == Kind::Bone) {
      if (current_ >= 0 && scene_.items[static_cast<std::size_t>(current_)].kind == Kind::Bone) endBone(line_);
    } else {
      endItems(line_);
    }
    checkNamed();
    Item item;
    item.kind = kind;
    if (fileId) {
      if ((*fileId >> kKindShift) != static_cast<std::uint32_t>(kind))
        fail(line_, "the identifier " + lwsHex(*fileId) + " is not one of " + kindName(kind));
      item.id = kIdHighBits | *fileId;
      // The size before push_back is the index the item is about to get. emplace does not replace
      // a known key, and its false result shows the repeated identifier.
      if (!fileIds_.emplace(*fileId, scene_.items.size()).second)
        fail(line_, "the identifier " + lwsHex(*fileId) + " is given to two items");
    } else {
      // Version 3 declarations carry no identifier, so one is made from the kind and a serial that
      // all kinds draw from one counter.
      item.id = kIdHighBits | (static_cast<std::uint64_t>(kind) << kKindShift) | (scene_.nextSerial++ & kSerialMask);
    }
    scene_.items.push_back(std::move(item));
    current_ = static_cast<int>(scene_.items.size() - 1);
    currentLine_ = line_;
    if (withLayout_) {
      // layout_.items grows in step with scene_.items, so one index serves both. The declaration
      // is added after current_ is set, or it would go to the item before.
      layout_.items.emplace_back().fileId = static_cast<std::uint32_t>(scene_.items.back().id);
      addStatement(statementOf(begin, end, LwsStatement::kDeclaration));
    }
    return scene_.items.back();
  }

  // Layout names every item, and a scene's names are not empty: the
  // item whose lines end here has its name by now (a loaded object's
  // file name is checked where it is declared).  The first without one
  // is refused once the file's other faults have been looked for.
  void checkNamed() {
    if (current_ < 0 || unnamed_) return;
    const Item &item = scene_.items[static_cast<std::size_t>(current_)];
    if (item.name.empty() && item.kind != Kind::Object) unnamed_ = {currentLine_, item.kind};
  }

  void refuseUnnamed() const {
    if (!unnamed_) return;
    // Light, camera and bone are kinds 2, 3 and 4, hence the subtraction of 2 below. Objects do
    // not get here, as checkNamed passes them over.
    static constexpr std::array<std::string_view, 3> kNameLines{"LightName", "CameraName", "BoneName"};
    fail(unnamed_->line, kindName(unnamed_->kind) + " declared here without a name (no " +
                             std::string(kNameLines[static_cast<std::size_t>(unnamed_->kind) - 2]) + " line names it)");
  }

  static std::string kindName(Kind kind) {
    switch (kind) {
      case Kind::Object: return "an object";
      case Kind::Light: return "a light";
      case Kind::Camera: return "a camera";
      case Kind::Bone: return "a bone";
    }
    return "an item";
  }

  std::optional<std::uint32_t> declaredId(LwsFields &fields) {
    // In version 3 the next word already belongs to the name or path, so it must not be taken.
    if (version_ < kFirstIdVersion) return std::nullopt;
    return fields.hex("the item's identifier");
  }

  void declareObject(std::string_view keyword, LwsFields &fields, std::size_t begin, std::size_t end) {
    // The words have a fixed order: the layer on LoadObjectLayer alone, the identifier, then the
    // path or name as the rest of the line. LoadObject has no layer word and counts as layer 1.
    long long layer = 1;
    if (keyword == "LoadObjectLayer") layer = fields.integer("the layer number");
    const std::optional<std::uint32_t> id = declaredId(fields);
    const std::string rest(fields.rest());
    if (rest.empty()) fields.fail(keyword == "AddNullObject" ? "too few fields; expected the null's name" : "too few fields; expected the object file");
    Item &item = newItem(Kind::Object, begin, end, id);
    currentObject_ = static_cast<std::size_t>(current_);
    lastObject_ = current_;
    // objectBones_ and objects_ grow together: slot n counts the bones of the item at objects_[n].
    objectBones_.push_back(0);
    objects_.push_back(scene_.items.size() - 1);
    if (keyword == "AddNullObject") {
      item.name = rest;
    } else {
      item.name = objectStem(rest);  // until all loads are known (nameLoadedObjects)
      if (item.name.empty()) fields.fail("expected the path of an object file, got " + quotedForMessage(rest));
      item.pointCount = kUnknownPointCount;
      loaded_.push_back({scene_.items.size() - 1, rest, layer});
    }
  }

  void declareBone(LwsFields &fields, std::size_t begin, std::size_t end) {
    if (lastObject_ < 0 || objects_.empty()) fields.fail("a bone before any object; a bone belongs to the object before it");
    // A place in objects_, not in the item list, because version 3 counts objects that way.
    const std::size_t owner = objects_.size() - 1;
    if (objectBones_[owner] == kMaxBonesPerObject)
      fields.fail("the object " + quotedForMessage(scene_.items[objects_[owner]].name) + " has more than " +
                  std::to_string(kMaxBonesPerObject) + " bones, the most a scene file's notation holds");
    const std::optional<std::uint32_t> id = declaredId(fields);
    const std::size_t number = objectBones_[owner]++;
    const std::uint64_t objectId = scene_.items[objects_[owner]].id;
    const std::size_t keepObject = currentObject_;
    Item &bone = newItem(Kind::Bone, begin, end, id);
    currentObject_ = keepObject;
    bone.object = objectId;
    // Holds unless a ParentItem line replaces it in finish().
    bone.parent = objectId;
    // Starts with no flags, so that only the bone's own lines switch them on.
    bone.boneFlags = 0;
    // Bone 2 of object 1 is filed under 0x00020001.
    if (version_ < kFirstIdVersion)  // version 3 references name bones by their numbers
      boneNumbers_.emplace(static_cast<std::uint32_t>(number << kBoneNumberShift) | static_cast<std::uint32_t>(owner),
                           scene_.items.size() - 1);
  }

  void declare(Kind kind, LwsFields &fields, std::size_t begin, std::size_t end) {
    const std::optional<std::uint32_t> id = declaredId(fields);
    newItem(kind, begin, end, id);
    (kind == Kind::Light ? lights_ : cameras_).push_back(scene_.items.size() - 1);
  }

  // A plug-in's lines, up to its EndPlugin.
  void pluginBlock(std::size_t begin) {
    const std::size_t first = line_;
    // The lines are passed over without being parsed, so a word in them that looks like a keyword
    // starts no statement.
    for (std::size_t line = line_; line < document_.lineCount(); ++line) {
      checkLength(line);
      if (trimmed(document_.line(line)) == "EndPlugin") {
        addStatement(statementOf(begin, lineEnd(line), LwsStatement::kBlock));
        line_ = line + 1;
        return;
      }
    }
    fail(first, "the plug-in block opened here has no EndPlugin");
  }

  // The next line's text without its indentation and trailing blanks.
  std::string_view nextLine(const char *expected) {
    if (line_ + 1 >= document_.lineCount()) fail(line_, std::string("the file ends; expected ") + expected);
    ++line_;
    checkLength(line_);
    return trimmed(document_.line(line_));
  }

  void motion(LwsFields &, std::size_t begin) {
    Item *item = currentItem();
    if (item == nullptr) fail(line_, "motion outside an item");
    std::string_view text = nextLine("NumChannels");
    LwsFields count("NumChannels", text.substr(std::min(text.size(), firstWord(text).size())), place(line_));
    if (firstWord(text) != "NumChannels") fail(line_, "expected NumChannels after the motion, got " + quotedForMessage(text));
    const long long channels = count.integer("the number of channels");
    if (channels < 0 || channels > static_cast<long long>(kChannels))
      count.fail("expected 0 to 9 channels, got " + std::to_string(channels));
    // A channel given twice would overwrite its first keys, so it is refused. The range is tested
    // before seen is indexed.
    std::array<bool, kChannels> seen{};
    for (long long c = 0; c < channels; ++c) {
      text = nextLine("Channel");
      LwsFields channelFields("Channel", text.substr(std::min(text.size(), firstWord(text).size())), place(line_));
      if (firstWord(text) != "Channel") fail(line_, "expected Channel, got " + quotedForMessage(text));
      const long long index = channelFields.integer("the channel's number");
      if (index < 0 || index >= static_cast<long long>(kChannels) || seen[static_cast<std::size_t>(index)])
        channelFields.fail("expected a channel number from 0 to 8 not given before, got " + std::to_string(index));
      seen[static_cast<std::size_t>(index)] = true;
      // The same index picks the channel in the item and its positions in the layout. A null
      // pointer tells envelope() that no positions are wanted.
      envelope(item->channels[static_cast<std::size_t>(index)],
               withLayout_ ? &layout_.items[static_cast<std::size_t>(current_)].envelopes[static_cast<std::size_t>(index)]
                           : nullptr);
    }
    // nextLine and envelope leave line_ on the last line they read; this moves past it, as
    // statementsOfLine expects.
    ++line_;
    addStatement(statementOf(begin, lineEnd(line_ - 1), LwsStatement::kMotion));
  }

  void envelope(Channel &channel, LwsEnvelope *lines) {
    std::string_view text = nextLine("{ Envelope");
    if (text.empty() || text.front() != '{') fail(line_, "expected { Envelope, got " + quotedForMessage(text));
    const std::size_t open = line_;
    text = nextLine("the number of keys");
    LwsFields countFields("Envelope", text, place(line_));
    // Has to be a whole number, but the keys are counted from the Key lines as they come.
    countFields.integer("the number of keys");
    if (lines != nullptr) {
      lines->countLine = offsetOf(line_);
      // An envelope's keys lie side by side in the shared keyLines: firstKey is where they start
      // and keys how many there are.
      lines->firstKey = static_cast<std::uint32_t>(layout_.keyLines.size());
    }
    // Drops what the channel held before, so that it ends up with the keys of this envelope alone.
    channel.keys.clear();
    channel.value = 0.0;
    while (true) {
      // Tested before nextLine, so that the fault names the opening brace and not the last line of
      // the file.
      if (line_ + 1 >= document_.lineCount()) fail(open, "the envelope opened here has no closing }");
      text = nextLine("}");
      const std::string_view keyword = firstWord(text);
      LwsFields fields(keyword, text.substr(keyword.size()), place(line_));
      if (keyword == "Key") {
        key(channel, fields);
        if (lines != nullptr) {
          layout_.keyLines.push_back(offsetOf(line_));
          ++lines->keys;
        }
      } else if (keyword == "Behaviors") {
        channel.pre = behavior(fields);
        channel.post = behavior(fields);
        // The keys end at the Behaviors line, or at the } below when there is none.
        if (lines != nullptr) lines->endLine = offsetOf(line_);
      } else if (text == "}") {
        if (lines != nullptr && lines->endLine == 0) lines->endLine = offsetOf(line_);
        return;
      } else if (!text.empty() && text.front() == '{') {
        skipBlock();
        // skipBlock ends past the }, and nextLine steps on before it reads, so without this step
        // back a line would be lost.
        --line_;
      }
    }
  }

  void key(Channel &channel, LwsFields &fields) {
    Key key;
    key.value = fields.real("the key's value");
    key.time = fields.real("the key's time");
    const long long span = fields.integer("the key's span shape");
    // Checked before the cast, which would take a number that no Span stands for.
    if (span < 0 || span > static_cast<long long>(Span::Bezier2D)) fields.fail("expected a span shape from 0 to 5, got " + std::to_string(span));
    key.span = static_cast<Span>(span);
    KeyParameters::Values parameters{};
    for (double &p : parameters) p = fields.real("the key's six parameters");
    key.parameters = parameters;
    // Written as not greater, so an equal time is refused too: 0.5 after 0.5 fails.
    if (!channel.keys.empty() && !(key.time > channel.keys.back().time))
      fields.fail("expected a time after " + lwsNumber(channel.keys.back().time) + " (keys in increasing time order), got " +
                  lwsNumber(key.time));
    channel.keys.push_back(key);
  }

  static Behavior behavior(LwsFields &fields) {
    const long long code = fields.integer("the behaviours before and after the keys");
    if (code < 0 || code > static_cast<long long>(Behavior::Linear))
      fields.fail("expected a behaviour from 0 to 5, got " + std::to_string(code));
    return static_cast<Behavior>(code);
  }

  void reference(Item &item, LwsReference which, LwsFields &fields) override {
    // The rows are called with an item of scene_.items, so the distance from its start is the
    // item's index.
    const std::size_t at = static_cast<std::size_t>(&item - scene_.items.data());
    PendingReference pending{at, which, 0, false, fields.place(), ""};
    // A version 3 goal is a decimal number; the other references are hexadecimal.
    if (which == LwsReference::Goal && version_ < kFirstIdVersion) {
      const long long number = fields.integer("the goal object's number");
      if (number < 0 || number > kSerialMask) fields.fail("expected an object's number, got " + std::to_string(number));
      pending.value = static_cast<std::uint32_t>(number);
      pending.decimal = true;
    } else {
      pending.value = fields.hex("the item");
    }
    pending.text = std::string(fields.keyword()) + ' ' + (pending.decimal ? std::to_string(pending.value) : lwsHex(pending.value));
    references_.push_back(std::move(pending));
  }

  // The item a reference names, or a fault.
  std::uint64_t resolve(const PendingReference &r) const {
    if (r.decimal) {
      // A goal of 0 means none, and 3 means objects_[2].
      if (r.value == 0) return 0;
      if (r.value - 1 < objects_.size()) return scene_.items[objects_[r.value - 1]].id;
      failAt(r.place, r.text + ": the file has no object " + std::to_string(r.value) + " (it has " +
                          std::to_string(objects_.size()) + ", counted from 1)");
    }
    if (version_ >= kFirstIdVersion) {
      auto it = fileIds_.find(r.value);
      if (it == fileIds_.end()) failAt(r.place, r.text + ": no item of the file has this identifier");
      return scene_.items[it->second].id;
    }
    // Version 3 counts items within their kind: 0x20000001 is kind 2, serial 1, the second light.
    const std::uint32_t kind = r.value >> kKindShift, serial = r.value & kSerialMask;
    const std::vector<std::size_t> *list = kind == 1 ? &objects_ : kind == 2 ? &lights_ : kind == 3 ? &cameras_ : nullptr;
    if (list != nullptr && serial < list->size()) return scene_.items[(*list)[serial]].id;
    if (kind == static_cast<std::uint32_t>(Kind::Bone)) {
      // Bones have no list; what is left below the kind is the key that declareBone stored.
      auto it = boneNumbers_.find(serial & ((kBoneNumberMask << kBoneNumberShift) | kBoneObjectMask));
      if (it != boneNumbers_.end()) return scene_.items[it->second].id;
    }
    failAt(r.place, r.text + ": the file has no such item");
  }

  void finish() {
    // The callback gives no layer, so the names come from the scene's own lines. This runs first,
    // so that a fault about looping parents quotes the final name.
    nameLoadedObjects(scene_, loaded_, [](const LwsLoad &) { return std::optional<LoadedLayer>(); });
    for (const PendingReference &r : references_) {
      Item &item = scene_.items[r.item];
      const std::uint64_t id = resolve(r);
      switch (r.which) {
        case LwsReference::Parent: item.parent = id; break;
        case LwsReference::Target: item.target = id; break;
        case LwsReference::Goal: item.goal = id; break;
      }
      // checkParentLoops would find this too, but could not name the line.
      if (r.which == LwsReference::Parent && id == item.id) failAt(r.place, r.text + ": an item cannot be its own parent");
    }
    checkParentLoops();
    // New serials start above the highest in use, whatever the kind: with 10000004 and 20000007
    // the next is 8.
    std::uint32_t highest = 0;
    for (const Item &item : scene_.items) highest = std::max(highest, static_cast<std::uint32_t>(item.id) & kSerialMask);
    if (version_ >= kFirstIdVersion) {
      if (highest == kSerialMask) fail(1, "the file's identifiers leave none for new items");
      scene_.nextSerial = highest + 1;
    }
    refuseUnnamed();
    // Frame 45 at 30 frames per second is 1.5 seconds. A tiny rate can push the quotient to
    // infinity, hence the test below.
    scene_.time = currentFrame_ / framesPerSecond_;
    if (!std::isfinite(scene_.time))
      fail(currentFrameLine_, "CurrentFrame: the current frame over " + lwsNumber(framesPerSecond_) +
                                  " frames per second gives a time beyond a double's range");
    scene_.reindex();
  }

  void checkParentLoops() const {
    // 0 not seen, 1 on the walk now, 2 done.
    std::vector<unsigned char> state(scene_.items.size(), 0);
    std::unordered_map<std::uint64_t, std::size_t> places;
    places.reserve(scene_.items.size());
    for (std::size_t i = 0; i < scene_.items.size(); ++i) places.emplace(scene_.items[i].id, i);
    std::vector<std::size_t> walk;
    for (std::size_t start = 0; start < scene_.items.size(); ++start) {
      walk.clear();
      std::size_t at = start;
      // Climbs through the parents and marks each item 1. Meeting a 1 means the climb has come
      // back on itself; meeting a 2 ends it, as all above that item was found free of loops
      // before. An item is climbed through only once, so long chains stay cheap.
      while (state[at] == 0) {
        state[at] = 1;
        walk.push_back(at);
        auto parent = places.find(scene_.items[at].parent);
        if (parent == places.end()) break;
        at = parent->second;
        if (state[at] == 1)
          throw SceneFileError(fileName_ + ": the parents of " + quotedForMessage(scene_.items[at].name) +
                               " loop back to it (ParentItem)");
      }
      // Done only when the climb is over, so that a 1 belongs to the present climb alone.
      for (std::size_t i : walk) state[i] = 2;
    }
  }

  static constexpr int kUnknownPointCount = 1;

  const LwsDocument &document_;
  const std::string &fileName_;
  const bool withLayout_;
  int version_ = 0;
  std::size_t line_ = 0;
  // Stands when the file has no FramesPerSecond line.
  double framesPerSecond_ = kDefaultFramesPerSecond;
  std::size_t currentFrameLine_ = 0;
  double currentFrame_ = 0.0;
  Scene scene_;
  std::vector<std::string> warnings_;
  LwsLayout layout_;
  // Index into scene_.items and, when a layout is kept, layout_.items; -1 while no item takes the
  // lines.
  int current_ = -1;
  std::size_t currentLine_ = 0;  // of current_'s declaration
  struct Unnamed {
    std::size_t line;
    Kind kind;
  };
  std::optional<Unnamed> unnamed_;
  std::size_t currentObject_ = 0;
  // Set together with currentObject_; -1 until the first object, which is how a bone without one
  // is found.
  int lastObject_ = -1;
  // The first three hold indices into scene_.items in file order, which is what version 3
  // references count by.
  std::vector<std::size_t> objects_, lights_, cameras_, objectBones_;
  // Keyed by identifier from version 4 on, and by bone and object number in version 3; the values
  // are indices into scene_.items.
  std::unordered_map<std::uint32_t, std::size_t> fileIds_, boneNumbers_;
  std::vector<LwsLoad> loaded_;
  std::vector<PendingReference> references_;
};

}  // namespace

void nameLoadedObjects(Scene &scene, const std::vector<LwsLoad> &loads,
                       const std::function<std::optional<LoadedLayer>(const LwsLoad &)> &file) {
  // The different layers that the scene loads from each path; repeats are left out, so loading one
  // layer twice does not make a file look many-layered.
  std::unordered_map<std::string, std::vector<long long>> layersOf;
  for (const LwsLoad &load : loads) {
    std::vector<long long> &layers = layersOf[load.path];
    if (std::find(layers.begin(), layers.end(), load.layer) == layers.end()) layers.push_back(load.layer);
  }
  std::unordered_map<std::string, int> count;
  for (const LwsLoad &load : loads) {
    std::string name = objectStem(load.path);
    const std::optional<LoadedLayer> layer = file(load);
    // What the callback knows of the file decides first; without it, two different layers of one
    // path do. Layers 1 and 2 of hero.lwo become "hero:Layer1" and "hero:Layer2".
    if (layer ? layer->layers > 1 : layersOf[load.path].size() > 1)
      name += ":" + (layer && !layer->name.empty() ? layer->name : "Layer" + std::to_string(load.layer));
    // The line feed keeps path and layer apart in the key, as a path read from one line holds
    // none. The second load of the same layer becomes "hero (2)".
    const int times = ++count[load.path + '\n' + std::to_string(load.layer)];
    if (times > 1) name += " (" + std::to_string(times) + ")";
    scene.items[load.item].name = std::move(name);
  }
}

// Looks at the first bytes alone; header() still demands that the whole first line match.
bool isLayoutSceneText(std::string_view text) { return text.starts_with(kMagic); }

// The Reader keeps references to both arguments, which last for this one call.
LwsRead readLayoutScene(const LwsDocument &document, const std::string &fileName, bool withLayout) {
  return Reader(document, fileName, withLayout).read();
}

}  // namespace sim
