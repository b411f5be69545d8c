# The naive reference: what a few lines of awk give in the same output format
# as bpmdelay, in the shell's double arithmetic. Rejections go through one
# `cat 1>&2`, so that awk is not slowed by writing its own standard error.
BEGIN { rejected = "cat 1>&2" }
{
  bpm = $0 + 0
  if (bpm < 1 || bpm > 32764) {
    print "bpmdelay: " $0 ": Error: BPM must be between 1 and 32764" | rejected
    next
  }
  if (answered++) print ""
  beat = 60000 / bpm
  printf "%s BPM\n", bpm
  printf " %.0f ms delay time per 1/4 note\n", beat
  printf " %.0f ms delay time per 1/8 note\n", beat / 2
  printf " %.0f ms delay time per 1/16 note\n", beat / 4
  printf " %.0f ms delay time per 1/32 note\n", beat / 8
  printf " %.0f ms delay time per 1/64 note\n", beat / 16
}
