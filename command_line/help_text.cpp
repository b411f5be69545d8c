/*
 * Holds the full help as one compile-time constant and hands out a view of it, with no formatting
 * or allocation. run_command_line asks for it when the request is for help and brief_help is not
 * set, and passes it to written, which sends it to standard output and turns the outcome into
 * status 0 or 1. This comes before the arithmetic is set up, so help does not depend on the engine
 * chosen. The text is kept by hand: nothing ties the ranges it gives for --places, --samples and
 * --tempo-places to kWholeNumberOptions in options.cpp, so a changed limit has to be changed in
 * both.
 */
#include "command_line/help_text.hpp"

namespace bpm {

namespace {

// A raw literal: quotes, backslashes, indentation and line breaks go out exactly as typed, and
// nothing wraps a long line later. A closing parenthesis directly followed by a double quote ends
// it, so text needing that pair calls for a custom delimiter. The text starts right after the
// opening parenthesis, which avoids an empty first line, and its last line break is the final
// newline, since written adds none. The sample figures are real arithmetic and must stay so: a
// beat at 120 BPM is 60000 / 120 = 500 ms, and its rate with --hz is 1000 / 500 = 2.
constexpr std::string_view kHelp =
    R"(Usage: bpmdelay [TEMPO...]
       bpmdelay [OPTION...] [--] [TEMPO|-]...
       bpmdelay --tap [OPTION...]
       bpmdelay --send-clock[=PORT] TEMPO
       bpmdelay --tap --send-clock[=PORT] [OPTION...]
       bpmdelay --follow-clock[=PORT] [OPTION...]
       bpmdelay --tap-from=PORT [--send-clock[=PORT]] [OPTION...]
       bpmdelay --list-ports [--format=FORMAT]
       bpmdelay --help | -h
       bpmdelay --version | -V

Shows how many milliseconds a 1/4, 1/8, 1/16, 1/32 and 1/64 note last at a
song's tempo in beats per minute (BPM): the times to set on a delay effect.

Without arguments, on a terminal, bpmdelay shows its full-screen form: type a
tempo from 1 to 32764 and press Enter; the five delays appear and "More (Y/n)?"
asks whether to go on. N or n ends the program, any other answer goes on.

With TEMPO arguments, or with no arguments and standard input not a terminal
(one tempo per line), bpmdelay writes the delays to standard output instead.
A tempo is a number as the form reads one (120, 100.5, 1e2, &H78), blanks
around it aside; text that is not wholly one number (120,5 or 1O0) is
rejected, not read in part. Every accepted tempo, a single one too, gives one
block: a heading line with the tempo as it was understood, such as "120 BPM",
then its five lines as the form shows them (" 500 ms delay time per 1/4 note"
...). Blocks are separated by one empty line. A rejected tempo is reported on
standard error, and the other tempos are still answered:
  bpmdelay: 0: Error: BPM must be between 1 and 32764
  bpmdelay: 120,5: only '120' is a number, ',5' is not (the decimal point
  is '.')
  bpmdelay: line 3: abc: not a number
A word that begins with - and a letter, or with --, is an option; any other
word is a tempo (-5 too), "-" reads standard input there, and after "--"
every word is a tempo.
Standard input gives a tempo a line; a message names its line as "line N: ".
A line ends with LF, CR LF or CR; blank lines, lines whose first non-blank is
#, and a byte order mark at the start are skipped; a tempo longer than 255
characters is rejected. With options and no tempo on a terminal, bpmdelay
prompts on standard error and answers each line as it is typed; Ctrl+D ends.

Options (a value follows as --name=VALUE, --name VALUE, -xVALUE or -x VALUE;
a long option may be shortened to any beginning that names it alone, and
short ones without a value may be bundled, as in -tV):
  -n, --notes=SET  the note values: form (1/4 to 1/64, the default), all (1/1
                  to 1/128, each straight, dotted and triplet), or a list such
                  as 1/4,1/8d,1/8T,3/4: any A/B of a whole note, A and B from
                  1 to 1024, d or D (or a trailing .) dotted, t or T triplet
                    bpmdelay --notes all 120
  -p, --places=N  milliseconds rounded to N decimal places, 0 to 2 (default 0)
                    bpmdelay -n 1/128 -p 2 120
  --hz            adds each note's rate in Hz with 4 significant digits (the
                  last rounded half up): 1000 divided by the unrounded delay
                    bpmdelay --hz 120
  --reverb        adds the reverb presets hall, large-room, small-room and
                  tight: pre-delay, decay and total time; the decay is the
                  total less the pre-delay, each as rounded, so they add up
                    bpmdelay --reverb 120
  -f, --format=FORMAT  text (the default), csv (a header, then a row per tempo
                  and note value: tempo,note,kind,ms and hz with --hz; a
                  reverb time has the preset as its note and pre-delay, decay
                  or total as its kind) or json (one object per tempo and
                  line: tempo, notes with note, kind, ms and hz, reverb with
                  preset, pre_delay_ms, decay_ms and total_ms)
                    bpmdelay -f csv 90 120 > delays.csv
  -t, --tap       tap the tempo on the terminal; see below
  --send-clock[=PORT]  send MIDI clock at TEMPO, or with --tap at the tapped
                  tempo; see MIDI clock below
  --follow-clock[=PORT]  follow a MIDI clock: its tempo and delays, live
  --list-ports    list the ALSA sequencer's ports to send to or follow
  --tap-from=PORT  the tap mode, with the taps of a MIDI pedal or pad on PORT
  -h, --help      show this help and exit
  -V, --version   show the version and exit
A usage error anywhere on the command line wins over --help and --version;
otherwise --help wins over --version, and both over the tempos.
The text is the five-line block above while the notes are the form's five in
whole milliseconds without rates; otherwise it is a table with a row per note
and the dotted and triplet times beside the straight one, each column aligned
on the decimal point. --reverb adds its rows below either. Numbers have at
most 7 significant digits.

Tap mode: bpmdelay --tap [--samples=N] [--reset=S] [--tempo-places=P] and the
answer options above. Tap any key (Space) in time; the tempo and its delays
follow every tap on the terminal. Enter writes the answer for the tempo shown,
exactly as "bpmdelay TEMPO" would, to standard output; Esc or Backspace starts
over; q, Ctrl+C or Ctrl+D leave without an answer; Ctrl+Z stops and hands the
terminal back. A key of several bytes is one tap. With TERM unset, empty or
dumb it writes a plain line per tap.
  --samples=N     the tempo is the least-squares fit of the last N intervals
                  (1 to 64, default 8), shown with its spread from the third
                  tap
  --reset=S       a pause longer than S seconds and two beats starts a new
                  count (default 2); before the second tap, one up to 6 s
                  still counts. Ctrl+Z, and three intervals in a row more
                  than 15 % off the tempo on one side, start one too
  --tempo-places=P  decimals of the tempo shown, 0 to 3 (default 1)
                    t=$(bpmdelay --tap --format=json)

MIDI clock, through the ALSA sequencer (/dev/snd/seq): without =PORT,
bpmdelay makes a port named bpmdelay for others to connect to; =PORT connects
to a port given as client:port numbers or a client's name (--list-ports).
bpmdelay --send-clock TEMPO sends Start, then 24 clock ticks a beat at the
tempo until q, Ctrl+C or a signal that ends it, then Stop. With --tap the
clock starts at the first tempo shown and follows every new one.
bpmdelay --follow-clock shows the clock's tempo (--tempo-places decimals) and
its delays in the tap mode's block, and whether it plays or stopped; Enter
writes the answer, q leaves. With --format=csv or json, or with no terminal,
it writes the answer at each change of the tempo instead, in CSV or JSON with
whether the clock plays. bpmdelay --tap-from=PORT takes taps from a MIDI pedal
or pad (a note struck, or a controller pressed past 64) besides the keys; with
no terminal it writes the answer at each new tempo. --list-ports --format=csv
or json lists the ports for a script.
                    bpmdelay --send-clock=20:0 120
                    bpmdelay --follow-clock --format=json
A sequencer that cannot be opened, a port that does not exist or a peer that
goes away is one line on standard error, and status 1.

Keys of the form, while a line is typed:
  Backspace, Left   erase the last character
  Esc               erase the whole line
  Enter             accept the line
  any other key     is typed as a character, Ctrl+C included
The break is SIGINT: kill -INT, or a terminal BREAK. It ends the program at
once, without a message.

Environment, read once at start-up (a value beginning with Y or T means yes,
N or F no; the names are case-sensitive):
  87           87=N computes with the software arithmetic instead of the
               processor's floating point; the numbers are the same
  CGASNOWCHK   snow-safe screen output; no visible effect on a terminal
  HERC, VGA    declare a display adapter; they change nothing here
  101KEY       N: standard keyboard services, Y: enhanced (also found without
               it); on a terminal both read the same keys
The form also needs TERM to name a terminal with cursor movement and colours.

Exit status:
  0  every tempo was answered; or the form ended normally or by a break; or
     a tapped tempo was written
  1  a tempo was rejected, the input could not be read or the results could
     not be written; or the form ended with a run-time error report, could
     not start or lost its terminal; or the tap mode was left without an
     answer; or the ALSA sequencer failed
  2  a usage error: an unknown option or a bad value, or --tap without a
     terminal
  130  the tap mode, or a MIDI clock sent or followed, was interrupted with
       Ctrl+C
)";

}  // namespace

// The view points at a string literal, which lives as long as the program, so a caller may keep it
// and must not free it. It needs no set-up call first: the constant is ready before any code runs,
// and calls share nothing that changes. It takes no locale flag, unlike the messages that go
// through ShownText, so the same bytes go out whatever the terminal's encoding; keeping the text
// to plain ASCII is what makes it readable in all of them.
std::string_view help_text() {
  // Copies only a pointer and a length, not the text. The length was counted up to the first null
  // character when the constant was built, so a null byte placed in the text would silently cut
  // the help there. The name is local to this source through the unnamed namespace; options.cpp
  // has an enumerator of the same name in its own, and the two would clash if both sources were
  // compiled as one.
  return kHelp;
}

}  // namespace bpm
