// The field tables of the scene file: every field of the scene, of an
// item, of an item's per-parameter axis settings and of their limits, in
// the order in which they are written.  The reader, the writer and the
// tables of docs/scene-format.md come from these rows.
#ifndef TARVELO_SIM_FIELD_TABLES_H
#define TARVELO_SIM_FIELD_TABLES_H

#include <array>
#include <string_view>

#include "sim/files/field_codecs.h"
#include "sim/files/field_rows.h"
#include "sim/scene/scene.h"

namespace sim {

// Fields every item has, read apart from the rows: the item joins the
// scene under its kind and name.
inline constexpr std::array<std::string_view, 2> kItemIdentityFields{"kind", "name"};

// The field of an item's own name, written in a scene that carries a
// Layout scene (which allows names that several items hold) when the item
// is written under a copy-numbered `name`, so that the references tell it
// from the others; the item takes this name once every reference is read.
inline constexpr std::string_view kItemLayoutNameField = "layoutName";

// The item fields read apart from the rows, in the order they are written.
inline constexpr std::array<std::string_view, 3> kItemFieldsBesideRows{kItemIdentityFields[0], kItemIdentityFields[1],
                                                                        kItemLayoutNameField};

// The field of a bone's object, which the reader otherwise takes from the
// bone's parent.
inline constexpr std::string_view kItemObjectField = "object";

// A channel given as an object; one that holds only its value may be
// given as that number instead.
inline constexpr std::array kChannelFieldRows{
    field<&Channel::value, ChannelRealCodec>("value", "the channel's value while it has no keys"),
    field<&Channel::keys, KeysCodec>("keys", "the keys, in strictly increasing time"),
    field<&Channel::evaluated, OptionalChannelRealCodec>(
        "evaluated",
        "what evaluating the channel gives at every time, whatever its keys and value hold (as the host's IK or "
        "an expression would make it); reading the key at a time still gives the key's own value")
        .withLeftOut("none: the channel evaluates to its keys, or to its value without keys"),
};

inline constexpr std::array kLimitFieldRows{
    field<&Limits::min, VectorCodec<VectorUnits::AxisDegrees>>("min", "lower limits; rotation in *degrees*"),
    field<&Limits::max, VectorCodec<VectorUnits::AxisDegrees>>("max", "upper limits; rotation in *degrees*"),
    field<&Limits::enabled, AxisSwitchesCodec>("enabled", "which of the three limits apply"),
};

inline constexpr std::array kAxisFieldRows{
    field<&AxisSettings::limits, LimitsCodec>("limits", "the channel limits").withLeftOut("see the table below"),
    field<&AxisSettings::stiffness, VectorCodec<VectorUnits::Plain>>("stiffness", "IK stiffness per axis"),
    field<&AxisSettings::controllers, IntegerTripleCodec>("controllers", "motion controller per axis"),
    field<&AxisSettings::locks, AxisSwitchesCodec>("locks", "axis locks"),
};

inline constexpr std::array kItemFieldRows{
    field<&Item::parent, ReferenceCodec>("parent",
                                         "the item it hangs from; a bone hangs from an object or from a bone "
                                         "below one, as Layout keeps every bone")
        .withLeftOut("none (top level)"),
    field<&Item::target, ReferenceCodec>("target", "its target item").withLeftOut("none"),
    field<&Item::goal, ReferenceCodec>("goal", "its IK goal item").withLeftOut("none"),
    field<&Item::channels, ChannelsCodec>("channels", "the nine motion channels"),
    field<&Item::pivotPosition, VectorCodec<VectorUnits::Plain>>("pivotPosition", "pivot position"),
    field<&Item::pivotRotation, VectorCodec<VectorUnits::Degrees>>("pivotRotation", "pivot rotation"),
    field<&Item::axes, AxesCodec>("axes",
                                  "limits, stiffness, controllers and axis locks of position, rotation and scale")
        .withLeftOut("see below"),
    field<&Item::flags, BitsCodec>("flags",
                                   "item flag bits: 1 active, 2 unaffected by IK, 4 full-time IK, 8 match goal "
                                   "orientation, 16 keep goal within reach")
        .withLeftOut("`1` (active), for bones too: a bone that a run adds starts inactive, a bone read from a file "
                     "is active unless `flags` says otherwise"),
    field<&Item::lookAhead, RealCodec>("lookAhead", "path alignment look-ahead").withType("number, seconds"),
    field<&Item::reliableDistance, RealCodec>("reliableDistance", "path alignment reliable distance"),
    field<&Item::goalStrength, RealCodec>("goalStrength", "IK goal strength"),
    field<&Item::maxLookSteps, IntegerCodec>("maxLookSteps", "path alignment maximum look steps"),
    field<&Item::ikAnchor, SwitchCodec>("ikAnchor",
                                        "an IK chain anchor; the host's services do not show it, so a run "
                                        "leaves it as it is"),
    field<&Item::locked, SwitchCodec>("locked", "locked in the interface"),
    field<&Item::visibility, IntegerCodec>("visibility", "visibility in the interface; 0 hidden"),
    field<&Item::color, IntegerCodec>("color", "colour index"),
    field<&Item::pointCount, IntegerCodec>("pointCount", "objects: number of points; 0 is a null object"),
    field<&Item::lightType, IntegerCodec>("lightType", "lights: the light type"),
    field<&Item::weightMaps, TextListCodec>("weightMaps",
                                            "objects: the names of the mesh's weight (WGHT) vertex maps, in the "
                                            "mesh's own order; \"Scene Objects 4\" lists every object's in object "
                                            "order, then the scene's own `weightMaps`"),
    field<&Item::object, ObjectReferenceCodec>(kItemObjectField, "bones: the object the bone belongs to")
        .withLeftOut("bones: the parent's object (see above); others: none"),
    field<&Item::boneFlags, BitsCodec>("boneFlags",
                                       "bones: bone flag bits (0x2 limited range, 0x4 strength multiply, 0x8 weight "
                                       "map only, 0x10 normalization, 0x20 and 0x40 joint compensation, 0x80 and "
                                       "0x100 muscle flexing, 0x200 twist)"),
    field<&Item::restPosition, VectorCodec<VectorUnits::Plain>>("restPosition", "bones: rest position"),
    field<&Item::restRotation, VectorCodec<VectorUnits::Degrees>>("restRotation", "bones: rest rotation"),
    field<&Item::restLength, RealCodec>("restLength", "bones: rest length"),
    field<&Item::strength, RealCodec>("strength", "bones: strength"),
    field<&Item::twist, RealCodec>("twist", "bones: twist amount"),
    field<&Item::rangeMin, RealCodec>("rangeMin", "bones: limited range minimum"),
    field<&Item::rangeMax, RealCodec>("rangeMax", "bones: limited range maximum"),
    field<&Item::weightMap, OptionalTextCodec>("weightMap", "bones: the weight map name").withLeftOut("none"),
    field<&Item::jointComp, PairCodec>("jointComp", "bones: joint compensation amounts"),
    field<&Item::muscleFlex, PairCodec>("muscleFlex", "bones: muscle flexing amounts"),
    field<&Item::boneType, IntegerCodec>("boneType", "bones: bone type (1 joint)"),
    field<&Item::iconScale, RealCodec>("iconScale", "bones: icon scale"),
};

// The scene's own fields, read after the items (the selection names
// them) and written before them.
inline constexpr std::array kSceneFieldRows{
    field<&Scene::build, BuildCodec>("build",
                                     "host build the scene was saved with; `tarvelo run` simulates it unless "
                                     "`--build N` is given (without either: build 3000)")
        .withLeftOut("none"),
    field<&Scene::time, TimeCodec>("time", "current time; `--time` overrides it"),
    field<&Scene::dynamicUpdate, IntegerCodec>("dynamicUpdate", "Layout's dynamic update setting"),
    field<&Scene::parentInPlace, SwitchCodec>("parentInPlace", "parent in place"),
    field<&Scene::ikEnabled, SwitchCodec>("ikEnabled", "IK switched on"),
    field<&Scene::editMode, NamedCodec<EditMode, kEditModeNames>>("editMode", "Layout's edit mode"),
    field<&Scene::currentTool, NamedCodec<Tool, kToolNames>>(
        "currentTool", "Layout's current tool, whose axis locks `EnableXH`, `EnableYP` and `EnableZB` switch"),
    field<&Scene::selection, SelectionCodec>("selection",
                                             "the selected items, in selection order (the first selected first); "
                                             "the last is the current item, on which commands act; `--select` "
                                             "replaces it"),
    field<&Scene::weightMaps, TextListCodec>("weightMaps",
                                             "weight map names of the scene that belong to none of its objects "
                                             "(an object's own are in its `weightMaps`), listed after the objects'"),
    field<&Scene::layoutScene, LayoutSceneCodec>(
        "layoutScene",
        "the whole text of the Layout scene file the scene was converted from, kept as it is (its settings, plug-in "
        "blocks, the items' other lines, blank and `//` lines, line ends): a Layout scene written from the JSON scene "
        "is this file with only the lines of what changed rewritten, and the items of the JSON scene are the file's, "
        "in its order, followed by any new ones")
        .withLeftOut("none: the scene was not read from a Layout scene file"),
};

// The scene field that holds the items, read and written apart from the
// rows.
inline constexpr std::string_view kItemsField = "items";

// The item a file that gives only its kind and name describes: a new item,
// active, whatever its kind (which the item's fields may come before).
Item leftOutItem();

}  // namespace sim

#endif
