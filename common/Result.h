#pragma once
// The one shape of an operation that can fail (loading a catalogue or an army, saving,
// printing, generating a layout): success, or a message naming the file and the reason that
// the window or the terminal shows as it stands. What the operation produced is the base part,
// so a load that failed part way still says what it read.

#include <string>
#include <utility>

namespace korvath {

// Nothing to say beyond success or failure.
struct Done {};

template <typename Value = Done>
struct Result : Value {
    std::string error;  // "" on success

    bool ok() const { return error.empty(); }

    static Result Failed(std::string message) {
        Result r;
        r.error = std::move(message);
        return r;
    }
};

// Success or a message.
using Outcome = Result<Done>;

}  // namespace korvath
