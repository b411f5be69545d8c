// The text of --help.
#include "request/help_text.hpp"

namespace bpm {

namespace {

// Holds the two help pages as compile-time constants and hands each out as a view, with no
// formatting, allocation or changing state. run_help() calls one of the two functions, by the
// request's brief_help flag, and passes the view to standard output in a single write. Nothing
// ties the words to the code they describe: ranges, defaults and exit statuses are typed by hand,
// so a change to the option table or to a limit such as the window's 1 to 64 needs the same change
// here. Both pages are raw strings, where line breaks and backslashes stand as typed and the first
// )" ends the text.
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
asks whether to go on. N or n ends the program, any other answer goes on, and
Ctrl+C (the terminal's interrupt key) leaves the form at once.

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
#, and a byte order mark at the start of a line are skipped; a tempo longer
than 255 characters is rejected, and so is an empty one. With options and no
tempo on a terminal, or with standard output elsewhere (bpmdelay > out.txt),
bpmdelay prompts on standard error and answers each line as it is typed;
Ctrl+D ends.
A line or an argument may say more: NAME TEMPO [BPM] [# comment], as in
Wonderwall 87, Hey Jude: 74 or 140 BPM. Words before the tempo that hold a
letter are the song's name, shown with its answer; a # at the start or after
a blank begins a comment. TIME ms (375ms) is a delay time: for each note
value, the tempo at which the note lasts that time, with --tempo-places
decimals, marked when it lies outside 1 to 32764.

Options (a value follows as --name=VALUE, --name VALUE, -xVALUE or -x VALUE;
a long option may be shortened to any beginning that names it alone, and
short ones without a value may be bundled, as in -tV):
  -n, --notes=SET  the note values: form (1/4 to 1/64, the default), all (1/1
                  to 1/128, each straight, dotted and triplet), or a list such
                  as 1/4,1/8d,1/8T,3/4: any A/B of a whole note, A and B from
                  1 to 1024, d or D (or a trailing .) dotted, t or T triplet;
                  blanks may follow a comma, and form and all may be items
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
  --sample-rate=RATE[,RATE...]  adds each time in whole samples at each rate,
                  8000 to 768000 Hz (44100, 44.1k, 48k, 96k): from the
                  unrounded delay, to the nearest sample, a half to even
                    bpmdelay --sample-rate=44.1k,48k 120
  --beat=NOTE     the note value that the tempo counts (default 1/4): 1/4d
                  for 6/8 in dotted quarters, 1/2 for cut time
                    bpmdelay --beat=1/4d --notes=1/8 120
  --meter=N/D     adds the length of 1, 2 and 4 bars of N/D (6/8, 7/8, 12/8)
                    bpmdelay --meter=7/8 120
  --swing=PERCENT  adds the swung 1/8 and 1/16 pairs: the long note takes
                  PERCENT of the pair (50, straight, to 75), the short the rest
                    bpmdelay --swing=66 120
  -f, --format=FORMAT  text (the default), csv (a header, then a row per tempo
                  and note value: tempo,note,kind,ms and hz with --hz; a
                  reverb time has the preset as its note and pre-delay, decay
                  or total as its kind) or json, also named jsonl (JSON
                  Lines, one object per tempo and line: tempo, notes with
                  note, kind, ms and hz, reverb with preset, pre_delay_ms,
                  decay_ms and total_ms)
                    bpmdelay -f csv 90 120 > delays.csv
  -t, --tap       tap the tempo on the terminal; see below
  --send-clock[=PORT]  send MIDI clock at TEMPO, or with --tap at the tapped
                  tempo; see MIDI clock below
  --follow-clock[=PORT]  follow a MIDI clock: its tempo and delays, live
  --list-ports    list the ALSA sequencer's ports to send to or follow
  --tap-from=PORT  the tap mode, with the taps of a MIDI pedal or pad on PORT
  -h, --help      show a summary of the options (-h) or this help, and exit
  -V, --version   show the version and exit
A usage error anywhere on the command line wins over --help and --version;
otherwise --help wins over --version, and both over the tempos.
The text is the five-line block above while the notes are the form's five in
whole milliseconds without rates; otherwise it is a table with a row per note
and the dotted and triplet times beside the straight one, each column aligned
on the decimal point; with --hz the kinds head their columns on a line of
their own. --reverb adds its rows below either. Numbers have at most 7
significant digits.

Tap mode: bpmdelay --tap [--window=N] [--reset=S] [--tempo-places=P]
[--no-light] and the answer options above. Tap any key (Space) in time; the
tempo and its delays follow every tap on the terminal. Enter writes the answer
for the tempo shown, exactly as "bpmdelay TEMPO" would, to standard output;
Esc or Backspace starts over; q, Q, Ctrl+C or Ctrl+D leave without an
answer; Ctrl+Z stops and hands the terminal back. A key of several bytes, and
Alt with a key, is one tap. With TERM unset, empty or dumb it writes a plain
line per tap. Each tap is numbered by the beat it falls on: a missed tap
counts two beats, a tap within a quarter beat of the last is ignored. A light
shows each beat and its number in the bar (1 * ... 4 *, or the beats of a
bar of --meter).
  --window=N      the tempo is the least-squares fit of the last N beats (1
                  to 64); without it, of the whole count. Its spread shows
                  from the third tap
  --reset=S       a pause longer than S seconds and two beats starts a new
                  count (default 2); before the second tap, one up to 6 s
                  still counts. Ctrl+Z, and three intervals in a row off the
                  beat on one side, start one too
  --no-light      no beat light
  --tempo-places=P  decimals of the tempo shown, 0 to 3 (default 1); also of
                  a delay time's tempos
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
or json lists the ports for a script. The blocks of the clock sent at TEMPO
and of the clock followed show its beats, every 24th tick from Start, with
the tap mode's light, in the bar of --meter; --no-light: no light.
                    bpmdelay --send-clock=20:0 120
                    bpmdelay --follow-clock --format=json
A sequencer that cannot be opened, a port that does not exist or a peer that
goes away is one line on standard error, and status 1.

Keys of the form, while a line is typed:
  Backspace, Left   erase the last character
  Esc               erase the whole line
  Enter             accept the line
  Ctrl+C            the break: leaves the form at once, without a message
                    (the terminal's interrupt key: another one if stty intr
                    sets it, and Ctrl+C then types its character)
  any other key     is typed as a character, the other Ctrl keys included
SIGINT (kill -INT, or a terminal BREAK) is the break too. The form needs TERM
to name a terminal with cursor movement and colours; its environment
settings are in the man page.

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

man bpmdelay has the rest.
)";

// These 24 lines leave room for one more under the limit of 25 that the header states. Options
// left out here, such as --beat, --swing, --tap-from and --version, are reached through the row
// for --help. The text begins right after R"( so that no blank line comes first, and the line
// break before the closing )" ends the last line, since written() adds none. An option code in
// request/options.cpp has the same name as this constant; each stands in its own file's unnamed
// namespace, so they do not collide unless one moves into a shared header.
constexpr std::string_view kBriefHelp =
    R"(Usage: bpmdelay [TEMPO...]
       bpmdelay [OPTION...] [--] [TEMPO|-]...
       bpmdelay --tap [OPTION...]
       bpmdelay --send-clock[=PORT] TEMPO | --follow-clock[=PORT]

Shows how many milliseconds a note lasts at a song's tempo in beats per
minute: the times to set on a delay effect (bpmdelay 120). Without arguments
on a terminal it shows its form: type a tempo and Enter; N at "More (Y/n)?",
or Ctrl+C at any time, leaves it. Tempos from a pipe are one a line; a song's
name may come first (Hey Jude: 74), and 375ms gives the tempos of that delay.

  -n, --notes=SET      form (1/4 to 1/64), all (1/1 to 1/128, dotted and
                       triplet) or a list such as 1/4,1/8d,1/8t
  -p, --places=N       decimal places of the milliseconds, 0 to 2
  --hz, --reverb       the rate of each note in Hz; reverb times to match
  --sample-rate=RATE   each time in samples too (44.1k, 48k or a list)
  --meter=N/D          the lengths of 1, 2 and 4 bars (6/8, 7/8)
  -f, --format=FORMAT  text, csv or json (one object a line)
  -t, --tap            tap the tempo on a key; Enter answers, q leaves
  --send-clock[=PORT]  send MIDI clock; q or Ctrl+C stops
  --follow-clock[=PORT]  follow a MIDI clock; q leaves
  --help               every option, the tap mode and the exit statuses

man bpmdelay has the rest.
)";

}  // namespace

// run_help() takes this page when brief_help is false, which settle() in request/options.cpp makes
// so whenever --help was given, even beside -h. For "bpmdelay -h --help" both flags are set,
// brief_help becomes !help_, which is false, and the full page is chosen in either order of the
// two. A usage error goes first: with "--help --places=9" the 9 lies outside 0 to 2, and settle()
// returns with the mode still usage_error before it looks at the help flags. The page does not
// list --samples, which the option table holds only to refuse it and point to --window.
std::string_view help_text() {
  // Returning the view copies a pointer and a length, not the page. The literal has static storage
  // and its length is worked out at compile time, so the view stays valid for the whole run, has
  // no owner to free it, and can be had even while other globals are still being set up. A page
  // put together at run time in a local std::string could not be returned this way: the view would
  // outlive its text.
  return kHelp;
}

// Chosen when -h was given without --help. Help is tested before the version in settle(), so the
// bundle -hV sets both flags and still ends here, with no version written. The long spelling --h
// does not lead here: it begins both --help and --hz, so it is refused as ambiguous. The return
// type matches that of help_text() because run_help() picks between the two in one conditional
// expression and hands the result straight to written(), which takes a view; only the chosen
// function is called.
std::string_view brief_help_text() {
  // The view's length leaves out the null that closes the literal, so a caller that writes size()
  // bytes sends the text alone. Callers should go by that length and not look for a null: the type
  // does not promise one, and a page later cut from a longer text would have none at its end.
  return kBriefHelp;
}

}  // namespace bpm
