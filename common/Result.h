#pragma once
// The one shape of an operation that can fail (loading a catalogue or an army, saving,
// printing, generating a layout): success, or a message naming the file and the reason that
// the window or the terminal shows as it stands, with the kind of failure for callers that act
// on it. What the operation produced is the base part, so a load that failed part way still
// says what it read.

#include <string>
#include <utility>

namespace korvath {

// Nothing to say beyond success or failure.
struct Done {};

enum class Failure {
    None,
    NotFound,    // the file is not there (a catalogue looked for in every folder)
    Unreadable,  // the file cannot be opened or read: nothing was read
    Refused,     // the file is not what was asked for: an army of another race, or no army
    PartRead,    // a read error part way: what was read before it is in the value
    Other,
};

template <typename Value = Done>
struct Result : Value {
    std::string error;  // "" on success
    Failure failure = Failure::None;

    bool ok() const { return error.empty(); }
    bool Is(Failure kind) const { return !ok() && failure == kind; }

    void Fail(std::string message, Failure kind = Failure::Other) {
        error = std::move(message);
        failure = kind;
    }
    static Result Failed(std::string message, Failure kind = Failure::Other) {
        Result r;
        r.Fail(std::move(message), kind);
        return r;
    }
};

// Success or a message.
using Outcome = Result<Done>;

}  // namespace korvath
