// The beat that a tempo counts: a quarter note unless --beat names another
// (a dotted quarter for 6/8, a half note for cut time), and every length in
// quarters measured in such beats, since the milliseconds per beat are those
// of the beat note.
#pragma once

#include "delays/note_values.hpp"

namespace bpm {

/// The quarter note, the beat of a tempo unless another is named.
inline constexpr NoteValue kQuarterBeat = {1, 4, NoteKind::straight};

/// A length in quarters as a number of beats that last `beat` quarters:
/// (a/b) ÷ (c/d) = ad/bc, in lowest terms. For lengths and beats of note
/// values both terms stay below 2^25.
Quarters in_beats(Quarters length, Quarters beat);

}  // namespace bpm
