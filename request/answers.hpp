// The modes that the request answers itself: help, the version and a usage
// error, each a line or a page of text and an exit status.
#pragma once

#include "request/mode.hpp"

namespace bpm {

/// Writes the help to standard output.
int run_help(const CommandLineRequest& request, const Streams& streams,
             const Environment& environment);
/// Writes the name and version to standard output.
int run_version(const CommandLineRequest& request, const Streams& streams,
                const Environment& environment);
/// Writes the usage error on standard error; status 2.
int run_usage_error(const CommandLineRequest& request, const Streams& streams,
                    const Environment& environment);

}  // namespace bpm
