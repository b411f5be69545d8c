# The awk reference: what a few lines of awk give in the same output format
# as bpmdelay, one tempo a line, for the benchmark's formats:
#
#   awk -v format=FORMAT [-v exact=1] -f reference.awk
#
# FORMAT is default, places-hz (--places=2 --hz), all (--notes=all), csv or
# json. The naive script computes in the shell's double arithmetic; with
# exact=1 it rounds every stored value to a single as bpmdelay does, which
# makes it byte-identical on the benchmark's tempos. Rejections go through
# one `cat 1>&2`, so that awk is not slowed by writing its own standard error.
BEGIN {
  rejected = "cat 1>&2"
  split("1/4 1/8 1/16 1/32 1/64", form_names, " ")
  split("1/1 1/2 1/4 1/8 1/16 1/32 1/64 1/128", all_names, " ")
  if (format == "csv") print "tempo,note,kind,ms"
}

# The single nearest to x, ties to even: x scaled to a 24-bit whole number,
# rounded by printf, scaled back.
function single(x,    e, scale, r) {
  if (!exact || x == 0) return x
  e = int(log(x < 0 ? -x : x) / log(2))
  scale = 2 ^ (23 - e)
  r = x * scale
  while (r >= 16777216 || r <= -16777216) { scale /= 2; r = x * scale }
  while (r < 8388608 && r > -8388608) { scale *= 2; r = x * scale }
  return sprintf("%.0f", r) / scale
}
# To that many places, halves to even.
function rounded(x, power) { return single(sprintf("%.0f", x * power) / power) }
function shown(x) { return sprintf("%.7g", x) }
# Four significant digits, the last rounded half up, as a rate shows them.
function rate(x,    m, r) {
  if (!exact) return sprintf("%.4g", x)
  for (m = 0; x * 10 ^ m < 1000; ++m) ;
  r = int(x * 10 ^ m + 0.5)
  if (r == 10000) { r = 1000; --m }
  while (m > 0 && r % 10 == 0) { r /= 10; --m }
  return sprintf("%." (m > 0 ? m : 0) "f", r / 10 ^ m)
}
# The part of a number up to its point, and the part from it on.
function whole_width(t,    p) { p = index(t, "."); return p ? p - 1 : length(t) }
function pad(n) { return n > 0 ? sprintf("%" n "s", "") : "" }
function aligned(t, whole, fraction) {
  return pad(whole - whole_width(t)) t pad(fraction - (length(t) - whole_width(t)))
}

{
  bpm = single($0 + 0)
  if (bpm < 1 || bpm > 32764) {
    print "bpmdelay: " $0 ": Error: BPM must be between 1 and 32764" | rejected
    next
  }
  if (answered++ && format != "csv" && format != "json") print ""
  beat = single(1000 / single(bpm / 60))
  if (format == "default") {
    printf "%s BPM\n", shown(bpm)
    for (i = 0; i < 5; ++i)
      printf " %s ms delay time per %s note\n", rounded(beat / 2 ^ i, 1), form_names[i + 1]
  } else if (format == "places-hz") {
    mw = mf = hw = hf = 0
    for (i = 0; i < 5; ++i) {
      delay = single(beat / 2 ^ i)
      ms[i] = shown(rounded(delay, 100))
      hz[i] = rate(single(1000 / delay))
      if (whole_width(ms[i]) > mw) mw = whole_width(ms[i])
      if (length(ms[i]) - whole_width(ms[i]) > mf) mf = length(ms[i]) - whole_width(ms[i])
      if (whole_width(hz[i]) > hw) hw = whole_width(hz[i])
      if (length(hz[i]) - whole_width(hz[i]) > hf) hf = length(hz[i]) - whole_width(hz[i])
    }
    printf "%s BPM\n", shown(bpm)
    for (i = 0; i < 5; ++i)
      printf "%-4s  %s ms  %s Hz\n", form_names[i + 1], aligned(ms[i], mw, mf), aligned(hz[i], hw, hf)
  } else if (format == "all") {
    w[0] = w[1] = w[2] = 0
    for (r = 0; r < 8; ++r) {
      quarters[0] = 4 / 2 ^ r; quarters[1] = 6 / 2 ^ r; quarters[2] = 8 / 2 ^ r / 3
      for (k = 0; k < 3; ++k) {
        cell[r, k] = shown(rounded(single(beat * quarters[k]), 1))
        if (length(cell[r, k]) > w[k]) w[k] = length(cell[r, k])
      }
    }
    printf "%s BPM\n", shown(bpm)
    for (r = 0; r < 8; ++r)
      printf "%-5s  %*s ms  dotted %*s ms  triplet %*s ms\n", all_names[r + 1], w[0], cell[r, 0], w[1], cell[r, 1], w[2], cell[r, 2]
  } else if (format == "csv") {
    for (i = 0; i < 5; ++i)
      printf "%s,%s,straight,%s\n", shown(bpm), form_names[i + 1], rounded(beat / 2 ^ i, 1)
  } else {
    line = "{\"tempo\":" shown(bpm) ",\"notes\":["
    for (i = 0; i < 5; ++i)
      line = line (i ? "," : "") "{\"note\":\"" form_names[i + 1] "\",\"kind\":\"straight\",\"ms\":" rounded(beat / 2 ^ i, 1) "}"
    print line "]}"
  }
}
