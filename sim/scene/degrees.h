// Angles as the scene file holds them (degrees) and as the Scene holds
// them (radians).
#ifndef TARVELO_SIM_DEGREES_H
#define TARVELO_SIM_DEGREES_H

namespace sim {

// π/180 as a double; a file angle d becomes d times this in the Scene.
inline constexpr double kRadiansPerDegree = 0.017453292519943295;

double degreesToRadians(double degrees);

// The number of degrees with the shortest decimal text that reads back as
// exactly `radians`; the nearest such number when none reads back exactly.
double radiansToFileDegrees(double radians);

}  // namespace sim

#endif
