// The writer takes the scene as the run began and where each of the
// file's lines stands (as read, or by reading the document again), passes
// over each item the run left as it was with one comparison, and compares
// the rows of the others, written both ways: a row whose text is the same
// keeps the file's line.  New items follow a sibling of the file (the
// keywords it has, in its order, its other lines as they are).
#include "sim/files/lws_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <optional>
#include <vector>

#include "sim/files/lws_fields.h"
#include "sim/files/lws_keywords.h"
#include "sim/files/lws_reader.h"
#include "sim/files/scene_file.h"

namespace sim {

namespace {

constexpr int kFirstIdVersion = 4;
constexpr unsigned kKindShift = 28;
constexpr unsigned kBoneNumberShift = 16;
constexpr std::uint32_t kBoneObjectMask = 0xFFFFu, kBoneNumberMask = 0xFFFu;
constexpr std::size_t kCameraChannels = 6, kChannels = 9;
constexpr std::string_view kNullDeclaration = "AddNullObject", kLoadDeclaration = "LoadObjectLayer";
// Version 5 writes this line right after each LoadObjectLayer; the
// versions before it have none.
constexpr int kChangeObjectVersion = 5;
constexpr std::string_view kChangeObject = "ChangeObject", kNewChangeObject = "ChangeObject 0";
// An object's morph target: a relative object number before version 5, an
// identifier from it.
constexpr int kMorphTargetIdVersion = 5;
constexpr std::string_view kMorphTarget = "MorphTarget";

bool isStatement(std::string_view statement, std::string_view keyword) {
  return statement.starts_with(keyword) &&
         (statement.size() == keyword.size() || statement[keyword.size()] == ' ');
}

bool isChangeObject(std::string_view statement) { return isStatement(statement, kChangeObject); }

bool isNullDeclaration(std::string_view declaration) {
  return declaration.starts_with(kNullDeclaration);
}

using Edit = LwsWrittenScene::Edit;

std::string_view motionKeyword(Kind kind) {
  switch (kind) {
    case Kind::Object: return "ObjectMotion";
    case Kind::Light: return "LightMotion";
    case Kind::Camera: return "CameraMotion";
    case Kind::Bone: return "BoneMotion";
  }
  return "ObjectMotion";
}

std::string keyText(const Key &key) {
  std::string text = "Key " + lwsNumber(key.value) + ' ' + lwsNumber(key.time) + ' ' +
                     lwsInteger(static_cast<int>(key.span));
  for (double p : key.parameters.values()) text += ' ' + lwsNumber(p);
  return text;
}

class Writer final {
 public:
  Writer(const LwsDocument &document, const Scene &after, int version, std::optional<LwsAsRead> read)
      : document_(document), after_(after),
        own_(read ? std::nullopt : std::optional<LwsRead>(readLayoutScene(document, fileName_, true))),
        before_(read ? read->scene : own_->contents.scene), layout_(read ? read->layout : own_->layout),
        source_(layout_.version, before_),
        target_(version == 0 ? layout_.version : version, after_) {}

  std::vector<Edit> write() {
    for (std::size_t i = 0; i < before_.items.size(); ++i)
      if (afterOf(i) == nullptr) fail("the run removed " + describe(before_.items[i]) + ", which a Layout scene written back cannot leave out");
    orderNewItems();
    number();
    if (target_.version != source_.version) edit(layout_.versionLine.begin, layout_.versionLine.end, lwsInteger(target_.version));
    for (std::size_t i = 0; i < before_.items.size(); ++i)
      if (target_.version != source_.version || !(before_.items[i] == *afterOf(i)))
        finiteNumbersOf(*afterOf(i), [&] { changedItem(i); });
    findTemplates();
    for (const Item &item : newItems_) finiteNumbersOf(item, [&] { newItem(item); });
    currentFrame();
    return sortedEdits();
  }

 private:
  [[noreturn]] static void fail(const std::string &what) { throw SceneFileError("cannot write the Layout scene: " + what); }

  static std::string describe(const Item &item) { return quotedForMessage(item.name); }

  // The lines of `item`, whose numbers must all be finite.
  template <typename Write>
  static void finiteNumbersOf(const Item &item, Write write) {
    try {
      write();
    } catch (const LwsNumberNotFinite &) {
      fail(describe(item) + " holds a number that is not finite, which a line of a Layout scene cannot hold");
    }
  }

  const std::string &eol() const { return newLineEnd_; }

  // The item of the file at `place` as the run left it: items are only
  // ever added, so it stands at the same place unless the scene was made
  // otherwise.
  const Item *afterOf(std::size_t place) const {
    const std::uint64_t id = before_.items[place].id;
    if (place < after_.items.size() && after_.items[place].id == id) return &after_.items[place];
    return after_.find(id);
  }

  // The place of an item of the file, by its place after the run.
  std::optional<std::size_t> beforePlaceOf(const Item &item) const {
    const auto place = static_cast<std::size_t>(&item - after_.items.data());
    if (place < before_.items.size() && before_.items[place].id == item.id) return place;
    const Item *before = before_.find(item.id);
    if (before == nullptr) return std::nullopt;
    return static_cast<std::size_t>(before - before_.items.data());
  }
  bool ofTheFile(std::uint64_t id) const { return before_.find(id) != nullptr; }
  bool ofTheFile(const Item &item) const { return beforePlaceOf(item).has_value(); }

  // The statements of the file's item at `place`, in file order.
  template <typename Visit>
  void eachStatement(std::size_t place, Visit visit) const {
    for (std::uint32_t s = layout_.items[place].first; s != kLwsNone; s = layout_.statements[s].next)
      visit(layout_.statements[s]);
  }
  const LwsStatement &declarationOf(std::size_t place) const { return layout_.statements[layout_.items[place].first]; }

  // The items the run made, each new object followed by its new bones, so
  // that a bone of a new object comes after it; then the others.
  void orderNewItems() {
    std::unordered_map<std::uint64_t, std::vector<const Item *>> bonesOf;
    for (const Item &item : after_.items)
      if (item.kind == Kind::Bone && !ofTheFile(item) && !ofTheFile(item.object)) bonesOf[item.object].push_back(&item);
    for (const Item &item : after_.items) {
      if (ofTheFile(item) || (item.kind == Kind::Bone && !ofTheFile(item.object))) continue;
      newItems_.push_back(item);
      if (item.kind != Kind::Object) continue;
      for (const Item *bone : bonesOf[item.id]) newItems_.push_back(*bone);
      bonesOf.erase(item.id);
    }
    for (const auto &[object, bones] : bonesOf)
      fail("the bone " + describe(*bones.front()) + " belongs to no object of the scene");
  }

  // Each item's reference in the notation of a version: the numbers of
  // version 3 (by kind in file order, bones within their object, new items
  // after the file's of their kind), or from version 4 identifiers (the
  // file's own, or its version 3 numbers, and new ones for new items).
  void number() {
    std::vector<std::uint32_t> numbers(after_.items.size());  // by place after the run
    std::array<std::uint32_t, 3> ordinals{};
    std::unordered_map<std::uint64_t, std::uint32_t> objectOrdinal, bonesOf;
    auto v3 = [&](const Item &item) {
      std::uint32_t &number = numbers[static_cast<std::size_t>(&item - after_.items.data())];
      if (item.kind == Kind::Bone) {
        auto owner = objectOrdinal.find(item.object);
        if (owner == objectOrdinal.end()) fail("the bone " + describe(item) + " belongs to no object of the scene");
        std::uint32_t &count = bonesOf[item.object];
        if (count >= kMaxBonesPerObject || owner->second > kBoneObjectMask)
          fail("the object of the bone " + describe(item) + " holds more bones than a scene file's notation can number");
        number = (4u << kKindShift) | (count++ << kBoneNumberShift) | owner->second;
        return;
      }
      const std::uint32_t ordinal = ordinals[static_cast<std::size_t>(item.kind) - 1]++;
      if (item.kind == Kind::Object) objectOrdinal[item.id] = ordinal;
      number = (static_cast<std::uint32_t>(item.kind) << kKindShift) | ordinal;
    };
    for (std::size_t i = 0; i < before_.items.size(); ++i)
      if (before_.items[i].kind != Kind::Bone) v3(*afterOf(i));
    for (const Item &item : after_.items)
      if (item.kind != Kind::Bone && !ofTheFile(item)) v3(item);
    for (std::size_t i = 0; i < before_.items.size(); ++i)
      if (before_.items[i].kind == Kind::Bone) v3(*afterOf(i));
    for (const Item &item : after_.items)
      if (item.kind == Kind::Bone && !ofTheFile(item)) v3(item);

    auto placeAfter = [&](std::size_t i) { return static_cast<std::size_t>(afterOf(i) - after_.items.data()); };
    source_.refs.resize(before_.items.size());
    for (std::size_t i = 0; i < before_.items.size(); ++i)
      source_.refs[i] = source_.version >= kFirstIdVersion ? layout_.items[i].fileId : numbers[placeAfter(i)];
    if (target_.version < kFirstIdVersion) {
      target_.refs = std::move(numbers);
      return;
    }
    // A new identifier is the next above every one of the file's of its
    // kind (for a bone, of the bones whose low 16 bits are its object's),
    // and above the new ones before it: it is no other item's.
    target_.refs.resize(after_.items.size());
    std::array<std::uint32_t, 4> nextSerial{};
    std::unordered_map<std::uint32_t, std::uint32_t> nextBone;   // owner bits: next bone number
    std::unordered_map<std::uint64_t, std::uint32_t> ownerBits;  // object id: its bones' owner bits
    for (std::size_t i = 0; i < before_.items.size(); ++i) {
      const Item &item = before_.items[i];
      const std::uint32_t id = source_.refs[i];
      target_.refs[placeAfter(i)] = id;
      if (item.kind == Kind::Bone) {
        const std::uint32_t owner = id & kBoneObjectMask;
        ownerBits.emplace(item.object, owner);
        std::uint32_t &next = nextBone[owner];
        next = std::max(next, ((id >> kBoneNumberShift) & kBoneNumberMask) + 1);
      } else {
        std::uint32_t &next = nextSerial[static_cast<std::size_t>(item.kind) - 1];
        next = std::max(next, (id & kSerialMask) + 1);
      }
    }
    for (const Item &item : newItems_) {
      std::uint32_t id = 0;
      if (item.kind == Kind::Bone) {
        auto owner = ownerBits.find(item.object);
        std::uint32_t bits = 0;
        if (owner != ownerBits.end()) {
          bits = owner->second;
        } else {
          const Item *object = after_.find(item.object);
          if (object == nullptr) fail("the bone " + describe(item) + " belongs to no object of the scene");
          bits = target_.refs[static_cast<std::size_t>(object - after_.items.data())] & kBoneObjectMask;
          ownerBits.emplace(item.object, bits);
        }
        std::uint32_t &next = nextBone[bits];
        if (next >= kMaxBonesPerObject)
          fail("the object of the bone " + describe(item) + " holds more bones than a scene file's notation can number");
        id = (4u << kKindShift) | (next++ << kBoneNumberShift) | bits;
      } else {
        std::uint32_t &next = nextSerial[static_cast<std::size_t>(item.kind) - 1];
        if (next > kSerialMask) fail("no identifier is left for " + describe(item));
        id = (static_cast<std::uint32_t>(item.kind) << kKindShift) | next++;
      }
      target_.refs[static_cast<std::size_t>(&item - after_.items.data())] = id;
    }
  }

  // References as one version writes them.
  struct Notation final : LwsWriting {
    Notation(int version, const Scene &scene) : version(version), scene(scene) {}
    int version;
    const Scene &scene;
    std::vector<std::uint32_t> refs;  // by the scene's items

    std::uint32_t refOf(const Item &item) const { return refs[static_cast<std::size_t>(&item - scene.items.data())]; }

    std::string reference(const Item &item, LwsReference which, std::uint64_t id) const override {
      if (id == 0) return which == LwsReference::Goal && version < kFirstIdVersion ? "0" : lwsHex(0);
      const Item *named = scene.find(id);
      if (named == nullptr) fail("the item " + describe(item) + " refers to an item the scene does not hold");
      if (which == LwsReference::Goal && version < kFirstIdVersion) {
        if (named->kind != Kind::Object)
          fail("the goal of " + describe(item) + ", " + describe(*named) +
               ", is no object, and a version 3 scene names only objects as goals");
        return lwsInteger((refOf(*named) & kSerialMask) + 1);
      }
      return lwsHex(refOf(*named));
    }
  };

  void edit(std::size_t begin, std::size_t end, std::string text) {
    edits_.push_back({begin, end, std::move(text), edits_.size()});
  }

  std::size_t lineAfter(std::size_t offset) const { return document_.nextLineAt(offset); }

  std::string rowLine(const LwsRow &row, const Item &item) const {
    return std::string(row.keyword) + ' ' + row.format(item, target_);
  }

  static void checkName(const Item &item) {
    if (item.name.find_first_of("\r\n") != std::string::npos)
      fail("the name " + describe(item) + " holds a line break, which a line of a Layout scene cannot");
  }

  // An order key: a row's place among an item's lines, the motion between
  // the rows before it and those after it.
  static int orderOf(int row) {
    if (row == LwsStatement::kDeclaration) return -1;
    if (row == LwsStatement::kMotion) return static_cast<int>(lwsRowsBeforeMotion()) * 2 - 1;
    return row * 2;
  }

  void changedItem(std::size_t place) {
    const Item &before = before_.items[place];
    const Item &after = *afterOf(place);
    const LwsItemLines &lines = layout_.items[place];
    const std::span<const LwsRow> rows = lwsRows();
    const LwsStatement &declaration = declarationOf(place);
    const std::string_view declared = textOf(declaration);
    const bool null = isNullDeclaration(declared);
    if (after.kind == Kind::Bone && after.object != before.object)
      fail("the bone " + describe(after) + " is given to another object, and its lines stand among its object's, "
           "where tarvelo leaves them");
    if (after.name != before.name) {
      checkName(after);
      if (after.kind == Kind::Object && !null)
        fail("the loaded object " + describe(before) + " takes its name from its object file, and a Layout scene cannot "
             "name it " + describe(after));
    }
    if (target_.version != source_.version || (null && after.name != before.name))
      edit(declaration.begin, declaration.end, declarationText(after, declared));
    if (target_.version != source_.version) versionLines(after, place, declared);
    std::vector<bool> had(rows.size(), false);
    eachStatement(place, [&](const LwsStatement &statement) {
      if (statement.row < 0) return;
      const LwsRow &row = rows[static_cast<std::size_t>(statement.row)];
      had[static_cast<std::size_t>(statement.row)] = true;
      const std::string was = row.format(before, source_), now = row.format(after, target_);
      if (was == now) return;
      if (lwsRowPresent(row, after)) {
        edit(statement.begin, statement.end, rowLine(row, after));
      } else {
        removeStatement(statement);
      }
    });
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const LwsRow &row = rows[r];
      if (had[r] || (row.kinds & kindBit(after.kind)) == 0 || !lwsRowPresent(row, after)) continue;
      if (lwsRowPresent(row, before) && row.format(before, source_) == row.format(after, target_)) continue;
      // After the item's last line that comes before this row.
      const LwsStatement *previous = &declaration;
      eachStatement(place, [&](const LwsStatement &statement) {
        if (statement.row != LwsStatement::kVerbatim && statement.row != LwsStatement::kBlock &&
            orderOf(statement.row) < orderOf(static_cast<int>(r)) && orderOf(statement.row) >= orderOf(previous->row))
          previous = &statement;
      });
      const std::size_t at = lineAfter(previous->end);
      edit(at, at, lineBreakBefore(at) + rowLine(row, after) + eol());
    }
    for (std::size_t c = 0; c < kChannels; ++c) changedEnvelope(lines.envelopes[c], before.channels[c], after.channels[c]);
  }

  // The lines of an object that differ between the versions, other than
  // its declaration and references: its ChangeObject line, dropped below
  // version 5 and added right after the declaration of a loaded object
  // from it; a MorphTarget line, whose relative object number or
  // identifier this writer does not convert, since the documents do not
  // say what the number is relative to.
  void versionLines(const Item &item, std::size_t place, std::string_view declared) {
    const bool wanted = target_.version >= kChangeObjectVersion;
    bool had = false;
    eachStatement(place, [&](const LwsStatement &statement) {
      if (statement.row != LwsStatement::kVerbatim) return;
      if (isStatement(textOf(statement), kMorphTarget) &&
          (source_.version >= kMorphTargetIdVersion) != (target_.version >= kMorphTargetIdVersion))
        fail("the morph target of " + describe(item) +
             " is named by a relative object number before version 5 and by an identifier from it, which tarvelo "
             "does not convert");
      if (!isChangeObject(textOf(statement))) return;
      had = true;
      if (!wanted) removeStatement(statement);
    });
    if (!wanted || had || !declared.starts_with(kLoadDeclaration)) return;
    const std::size_t at = lineAfter(declarationOf(place).end);
    edit(at, at, lineBreakBefore(at) + std::string(kNewChangeObject) + eol());
  }

  // A line end to put before a line inserted at the very end of a file
  // whose last line has none.
  std::string lineBreakBefore(std::size_t at) const {
    const std::string &text = document_.text();
    return at == text.size() && !text.empty() && text.back() != '\n' ? eol() : std::string();
  }

  void removeStatement(const LwsStatement &statement) {
    const std::size_t lineBegin = document_.lineBeginAt(statement.begin);
    const std::string_view text = document_.lineAt(statement.begin);
    const bool wholeLine = statement.end == lineBegin + text.size() &&
                           text.substr(0, statement.begin - lineBegin).find_first_not_of(" \t") == std::string_view::npos;
    if (wholeLine)
      edit(lineBegin, document_.nextLineAt(lineBegin), "");
    else
      edit(statement.begin, statement.end, "");
  }

  // The whole line that starts at `line`, its text without its line end.
  void removeLine(std::size_t line) { edit(line, document_.nextLineAt(line), ""); }
  void rewriteLine(std::size_t line, std::string text) { edit(line, line + document_.lineAt(line).size(), std::move(text)); }

  std::string indentOf(std::size_t line) const {
    const std::string_view text = document_.lineAt(line);
    return std::string(text.substr(0, text.find_first_not_of(" \t")));
  }

  void changedEnvelope(const LwsEnvelope &lines, const Channel &before, const Channel &after) {
    if (!lines.present() || before.keys == after.keys) return;
    const std::string indent = indentOf(lines.countLine);
    auto keyLine = [&](std::size_t j) -> std::size_t { return layout_.keyLines[lines.firstKey + j]; };
    std::size_t j = 0;  // the next key of before
    for (const Key &key : after.keys) {
      while (j < before.keys.size() && before.keys[j].time < key.time) removeLine(keyLine(j++));
      if (j < before.keys.size() && before.keys[j].time == key.time) {
        const Key &was = before.keys[j];
        const std::size_t line = keyLine(j++);
        if (was == key) continue;
        rewriteLine(line, indent + keyLineText(was, key, line));
        continue;
      }
      const std::size_t at = j < before.keys.size() ? keyLine(j) : lines.endLine;
      edit(at, at, indent + keyText(key) + eol());
    }
    for (; j < before.keys.size(); ++j) removeLine(keyLine(j));
    if (after.keys.size() != before.keys.size())
      rewriteLine(lines.countLine, indent + lwsInteger(static_cast<long long>(after.keys.size())));
  }

  // A key line whose value alone changed keeps the rest of its text.
  std::string keyLineText(const Key &was, const Key &now, std::size_t line) const {
    if (was.time != now.time || was.span != now.span || was.parameters != now.parameters) return keyText(now);
    std::string_view text = document_.lineAt(line);
    text.remove_prefix(text.find_first_not_of(" \t"));
    // "Key" then the value's word.
    std::size_t at = text.find_first_of(" \t");
    at = text.find_first_not_of(" \t", at);
    const std::size_t valueEnd = text.find_first_of(" \t", at);
    return "Key " + lwsNumber(now.value) + std::string(text.substr(valueEnd == std::string_view::npos ? text.size() : valueEnd));
  }

  std::string_view textOf(const LwsStatement &statement) const {
    return std::string_view(document_.text()).substr(statement.begin, statement.end - statement.begin);
  }

  // An item's declaration in the target's notation; `declared` is the
  // file's, for an item of the file.
  std::string declarationText(const Item &item, std::string_view declared = {}) const {
    const bool ids = target_.version >= kFirstIdVersion;
    const std::string id = ids ? lwsHex(target_.refOf(item)) : std::string();
    const bool loaded = !declared.empty() && !isNullDeclaration(declared);
    switch (item.kind) {
      case Kind::Object:
        if (loaded && !declared.starts_with(kLoadDeclaration) &&
            (source_.version >= kFirstIdVersion) != ids)
          fail(describe(item) + " is loaded by a LoadObject line, the form of Layout 5 and earlier, which tarvelo "
               "does not convert between version 3 and the versions whose declarations carry identifiers");
        if (loaded) return loadText(declared, ids ? id + ' ' : std::string());
        if (declared.empty() && item.pointCount != 0)
          fail("the run made " + describe(item) + ", a copy of a loaded object, whose object file the scene does not name");
        return std::string(kNullDeclaration) + ' ' + (ids ? id + ' ' : std::string()) + item.name;
      case Kind::Bone: return ids ? "AddBone " + id : "AddBone";
      case Kind::Light: return ids ? "AddLight " + id : "AddLight";
      case Kind::Camera: return ids ? "AddCamera " + id : "AddCamera";
    }
    return {};
  }

  // A LoadObjectLayer line with `id` (and a blank, or nothing) for the
  // file's identifier; "LoadObject PATH" of old files stays as it is.
  std::string loadText(std::string_view declared, const std::string &id) const {
    LwsFields fields("LoadObjectLayer", declared.substr(declared.find(' ') == std::string_view::npos ? declared.size() : declared.find(' ')),
                     LwsPlace{&fileName_, 0});
    if (!declared.starts_with(kLoadDeclaration)) return std::string(declared);
    const std::string layer(fields.word("the layer"));
    if (source_.version >= kFirstIdVersion) fields.word("the identifier");
    return std::string(kLoadDeclaration) + ' ' + layer + ' ' + id + std::string(fields.rest());
  }

  std::string motionText(const Item &item) const {
    const std::size_t channels = item.kind == Kind::Camera ? kCameraChannels : kChannels;
    std::string text = std::string(motionKeyword(item.kind)) + eol() + "NumChannels " + lwsInteger(static_cast<long long>(channels)) + eol();
    for (std::size_t c = 0; c < channels; ++c) {
      const Channel &channel = item.channels[c];
      KeyList keys = channel.keys;
      if (keys.empty()) keys.push_back(Key{0.0, channel.value, Span::Tcb, {}});
      text += "Channel " + lwsInteger(static_cast<long long>(c)) + eol() + "{ Envelope" + eol() + "  " +
              lwsInteger(static_cast<long long>(keys.size())) + eol();
      for (const Key &key : keys) text += "  " + keyText(key) + eol();
      text += "  Behaviors " + lwsInteger(static_cast<int>(channel.pre)) + ' ' + lwsInteger(static_cast<int>(channel.post)) +
              eol() + "}" + eol();
    }
    return text;
  }

  // The file's items after which a new item's lines are modelled, found
  // in one pass: the last bone of each object and of all, the last null
  // and loaded object, the last of each kind.
  void findTemplates() {
    if (newItems_.empty()) return;
    for (std::size_t i = 0; i < before_.items.size(); ++i) {
      const Item &item = before_.items[i];
      lastOfKind_[static_cast<std::size_t>(item.kind) - 1] = static_cast<int>(i);
      if (item.kind == Kind::Bone) lastBoneOf_[item.object] = static_cast<int>(i);
      if (item.kind == Kind::Object) lastObject_[isNullDeclaration(textOf(declarationOf(i))) ? 0 : 1] = static_cast<int>(i);
    }
  }

  // The template of a new item: the last bone of the same object (else of
  // any), the last null (else object) or loaded object (else object),
  // light or camera; -1 for none.  A new object with points is a copy of
  // a loaded one; the file's objects are told apart by their declarations.
  int templateFor(const Item &item) const {
    int close = -1;
    if (item.kind == Kind::Bone) {
      auto found = lastBoneOf_.find(item.object);
      if (found != lastBoneOf_.end()) close = found->second;
    } else if (item.kind == Kind::Object) {
      close = lastObject_[item.pointCount == 0 ? 0 : 1];
    }
    return close >= 0 ? close : lastOfKind_[static_cast<std::size_t>(item.kind) - 1];
  }

  void newItem(const Item &item) {
    checkName(item);
    const std::span<const LwsRow> rows = lwsRows();
    struct Line {
      int order;
      std::string text;
      bool motion = false;  // the place of the item's motion
    };
    std::vector<Line> lines;
    std::vector<bool> had(rows.size(), false);
    bool motion = false;
    const int model = templateFor(item);
    if (model >= 0) {
      const Item &sibling = before_.items[static_cast<std::size_t>(model)];
      // Layout writes a ChangeObject line after a LoadObjectLayer only; a
      // new item is never loaded.
      const bool changeObjects = target_.version >= kChangeObjectVersion && sibling.kind == Kind::Object &&
                                 isNullDeclaration(textOf(declarationOf(static_cast<std::size_t>(model))));
      int order = -1;
      eachStatement(static_cast<std::size_t>(model), [&](const LwsStatement &statement) {
        const std::string_view text = textOf(statement);
        if (statement.row >= 0) {
          const LwsRow &row = rows[static_cast<std::size_t>(statement.row)];
          had[static_cast<std::size_t>(statement.row)] = true;
          order = orderOf(statement.row);
          if (row.present != nullptr && !row.present(item)) return;
          lines.push_back(
              {order, row.format(sibling, source_) == row.format(item, target_) ? std::string(text) : rowLine(row, item), false});
        } else if (statement.row == LwsStatement::kMotion) {
          order = orderOf(statement.row);
          lines.push_back({order, "", true});
          motion = true;
        } else if (statement.row == LwsStatement::kVerbatim && (changeObjects || !isChangeObject(text))) {
          lines.push_back({order, std::string(text), false});
        }
      });
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const LwsRow &row = rows[r];
      if (had[r] || (row.kinds & kindBit(item.kind)) == 0 || !lwsRowPresent(row, item)) continue;
      lines.push_back({orderOf(static_cast<int>(r)), rowLine(row, item), false});
    }
    if (!motion) lines.push_back({orderOf(LwsStatement::kMotion), "", true});
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.order < b.order; });
    std::string text = declarationText(item) + eol();
    for (const Line &line : lines) text += line.motion ? motionText(item) : line.text + eol();
    const std::size_t at = placeFor(item);
    if (item.kind == Kind::Object) newObjectPlace_[item.id] = at;
    edit(at, at, lineBreakBefore(at) + text);
  }

  std::size_t placeFor(const Item &item) {
    if (item.kind == Kind::Bone) {
      const Item *owner = before_.find(item.object);
      // A bone of a new object follows it (and the bones before it).
      if (owner == nullptr) return newObjectPlace_.at(item.object);
      return layout_.items[static_cast<std::size_t>(owner - before_.items.data())].bonesEnd;
    }
    const std::size_t k = static_cast<std::size_t>(item.kind) - 1;
    std::size_t at = layout_.groupEnd[k];
    for (std::size_t before = k; at == 0 && before-- > 0;) at = layout_.groupEnd[before];
    return at == 0 ? document_.text().size() : at;
  }

  void currentFrame() {
    if (!layout_.currentFrame || after_.time == layout_.time) return;
    if (!std::isfinite(after_.time * layout_.framesPerSecond))
      fail("the time " + lwsNumber(after_.time) + " s at " + lwsNumber(layout_.framesPerSecond) +
           " frames per second is a frame beyond a double's range");
    edit(layout_.currentFrame->begin, layout_.currentFrame->end,
         "CurrentFrame " + lwsNumber(after_.time * layout_.framesPerSecond));
  }

  std::vector<Edit> sortedEdits() {
    std::stable_sort(edits_.begin(), edits_.end(), [](const Edit &a, const Edit &b) {
      return a.begin != b.begin ? a.begin < b.begin : a.order < b.order;
    });
    return std::move(edits_);
  }

  const std::string fileName_ = "the scene read";
  const LwsDocument &document_;
  const Scene &after_;
  std::optional<LwsRead> own_;
  const Scene &before_;
  const LwsLayout &layout_;
  const std::string newLineEnd_{document_.newLineEnd()};
  Notation source_, target_;
  std::vector<std::reference_wrapper<const Item>> newItems_;
  std::unordered_map<std::uint64_t, std::size_t> newObjectPlace_;
  std::array<int, 4> lastOfKind_{-1, -1, -1, -1};
  std::array<int, 2> lastObject_{-1, -1};  // null, loaded
  std::unordered_map<std::uint64_t, int> lastBoneOf_;
  std::vector<Edit> edits_;
};

}  // namespace

LwsWrittenScene::LwsWrittenScene(const LwsDocument &document, const Scene &after, int version, std::optional<LwsAsRead> read)
    : document_(document), edits_(Writer(document, after, version, read).write()) {}

void LwsWrittenScene::writeTo(TextSink &sink) const {
  const std::string_view text = document_.text();
  std::size_t at = 0;
  for (const Edit &e : edits_) {
    if (e.begin < at) continue;  // inside a line already rewritten or removed
    sink.write(text.substr(at, e.begin - at));
    sink.write(e.text);
    at = e.end;
  }
  sink.write(text.substr(at));
}

std::string formatLayoutScene(const LwsDocument &document, const Scene &after, int version, std::optional<LwsAsRead> read) {
  std::string out;
  StringSink sink(out);
  LwsWrittenScene(document, after, version, read).writeTo(sink);
  return out;
}

}  // namespace sim
