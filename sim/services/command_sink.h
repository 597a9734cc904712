// The command sink's evaluator: the function the generic's local record
// carries, with the Host as its data.
#ifndef TARVELO_SIM_COMMAND_SINK_H
#define TARVELO_SIM_COMMAND_SINK_H

namespace sim {

// Applies one line to the live Host's scene, records it, brings the
// interface record up to date and reports the line to onCommand.  Gives 1
// when the line was applied, 0 when it was rejected.
int evaluateCommandLine(void *data, const char *line);

}  // namespace sim

#endif
