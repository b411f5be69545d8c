/* The floor of the pipe mode: what a hand-written C loop takes to give the
 * same standard output as bpmdelay for the benchmark's tempo lines (its
 * messages for the rejected ones are shorter). Its own read loop
 * and number parsing, the arithmetic in hardware float and double, integers
 * formatted by hand into one 1 MiB buffer.
 *
 *   floor [default|places-hz|all|csv|json] < tempos > answers
 *
 * It knows only what the benchmark's input holds: one plain decimal a line
 * (digits with at most one point, no exponent) or text that reads as 0, and
 * answers of at most seven significant digits in plain form. The benchmark
 * checks that its output equals bpmdelay's before it times either.
 */
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

enum format { DEFAULT, PLACES_HZ, ALL, CSV, JSON };

static char out[1 << 20];
static size_t out_length;
static char err[1 << 16];
static size_t err_length;

static void flush_out(void) {
  if (out_length > 0 && write(1, out, out_length) < 0) _exit(1);
  out_length = 0;
}
static void put(const char *bytes, size_t length) {
  if (out_length + length > sizeof out) flush_out();
  memcpy(out + out_length, bytes, length);
  out_length += length;
}
#define PUT(literal) put(literal, sizeof literal - 1)
/* Room for a tempo's answer, written in place. */
static char *room(void) {
  if (out_length + 4096 > sizeof out) flush_out();
  return out + out_length;
}
static void commit(const char *end) { out_length = (size_t)(end - out); }
#define COPY(at, literal) (memcpy(at, literal, sizeof literal - 1), (at) += sizeof literal - 1)

/* The digits of x, at most `digits` (4 or 7) significant ones, the last
 * rounded half up on the exact value; a whole number below 10^digits as its
 * integer, a bare point with its 0 when `leading_zero` asks for it. Returns
 * the length. */
static int number(char *to, float x, int leading_zero, int digits) {
  static const double powers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};
  char reversed[16];
  int count = 0;
  if (x < powers[digits] && x == (float)(int)x) {
    unsigned whole = (unsigned)x;
    do reversed[count++] = (char)('0' + whole % 10), whole /= 10;
    while (whole != 0);
    for (int i = 0; i < count; ++i) to[i] = reversed[count - 1 - i];
    return count;
  }
  int places = 0; /* x times 10^places has `digits` digits before the point */
  while ((double)x * powers[places] < powers[digits - 1]) ++places;
  unsigned scaled = (unsigned)floor((double)x * powers[places] + 0.5);
  while (places > 0 && scaled % 10 == 0) scaled /= 10, --places;
  do reversed[count++] = (char)('0' + scaled % 10), scaled /= 10;
  while (scaled != 0);
  int length = 0;
  if (count <= places) {
    if (leading_zero) to[length++] = '0';
    to[length++] = '.';
    for (int i = count; i < places; ++i) to[length++] = '0';
  }
  for (int i = count - 1; i >= 0; --i) {
    to[length++] = reversed[i];
    if (i == places && i > 0) to[length++] = '.';
  }
  return length;
}

static float rounded(float x, double power) {
  return (float)(rint((double)x * power) / power);
}

/* A column of numbers aligned on their points. */
struct column {
  int whole, fraction;
};
static void widen(struct column *c, const char *digits, int length) {
  const char *point = memchr(digits, '.', (size_t)length);
  int whole = point ? (int)(point - digits) : length;
  if (whole > c->whole) c->whole = whole;
  if (length - whole > c->fraction) c->fraction = length - whole;
}
static char *padded(char *to, const struct column *c, const char *digits, int length) {
  const char *point = memchr(digits, '.', (size_t)length);
  int whole = point ? (int)(point - digits) : length;
  for (int i = whole; i < c->whole; ++i) *to++ = ' ';
  memcpy(to, digits, (size_t)length);
  to += length;
  for (int i = length - whole; i < c->fraction; ++i) *to++ = ' ';
  return to;
}

struct cell {
  char text[16];
  int length;
};

/* A name and its length. */
struct name {
  const char *text;
  size_t length;
};
#define NAME(literal) {literal, sizeof literal - 1}
static const struct name form_names[] = {NAME("1/4"), NAME("1/8"), NAME("1/16"), NAME("1/32"),
                                         NAME("1/64")};
static const struct name all_names[] = {NAME("1/1"),  NAME("1/2"),  NAME("1/4"),  NAME("1/8"),
                                        NAME("1/16"), NAME("1/32"), NAME("1/64"), NAME("1/128")};
static const struct name labels[] = {
    NAME(" ms delay time per 1/4 note\n"), NAME(" ms delay time per 1/8 note\n"),
    NAME(" ms delay time per 1/16 note\n"), NAME(" ms delay time per 1/32 note\n"),
    NAME(" ms delay time per 1/64 note\n")};
static const struct name kinds[] = {NAME("  "), NAME("  dotted "), NAME("  triplet ")};

static char *put_name(char *at, const struct name *name, size_t width) {
  memcpy(at, name->text, name->length);
  at += name->length;
  for (size_t pad = name->length; pad < width; ++pad) *at++ = ' ';
  return at;
}

static void answer(enum format format, float bpm) {
  const float beats_per_second = (float)((double)bpm / 60.0);
  const float beat_ms = (float)(1000.0 / (double)beats_per_second);
  char *at = room();
  char *const tempo = at;
  const int tempo_length = number(at, bpm, format != DEFAULT, 7);
  at += tempo_length;
  struct cell ms[24], hz[5];

  switch (format) {
  case DEFAULT:
    COPY(at, " BPM\n");
    for (int i = 0; i < 5; ++i) {
      *at++ = ' ';
      at += number(at, rintf(beat_ms / (float)(1 << i)), 0, 7);
      memcpy(at, labels[i].text, labels[i].length);
      at += labels[i].length;
    }
    break;
  case PLACES_HZ: {
    struct column ms_column = {0, 0}, hz_column = {0, 0};
    for (int i = 0; i < 5; ++i) {
      const float delay = beat_ms / (float)(1 << i);
      ms[i].length = number(ms[i].text, rounded(delay, 100), 1, 7);
      hz[i].length = number(hz[i].text, (float)(1000.0 / (double)delay), 1, 4);
      widen(&ms_column, ms[i].text, ms[i].length);
      widen(&hz_column, hz[i].text, hz[i].length);
    }
    COPY(at, " BPM\n");
    for (int i = 0; i < 5; ++i) {
      at = put_name(at, &form_names[i], 4 + 2);
      at = padded(at, &ms_column, ms[i].text, ms[i].length);
      COPY(at, " ms  ");
      at = padded(at, &hz_column, hz[i].text, hz[i].length);
      COPY(at, " Hz\n");
    }
    break;
  }
  case ALL: {
    /* Straight, dotted and triplet of 1/1 to 1/128: 4/B, 6/B and 8/(3B)
     * quarters. */
    int widths[3] = {0, 0, 0};
    for (int row = 0; row < 8; ++row) {
      const double beats[3] = {4.0 / (1 << row), 6.0 / (1 << row), 8.0 / (1 << row)};
      for (int kind = 0; kind < 3; ++kind) {
        const double divisor = kind == 2 ? 3.0 : 1.0;
        const float delay = (float)((double)beat_ms * beats[kind] / divisor);
        struct cell *c = &ms[row * 3 + kind];
        c->length = number(c->text, rintf(delay), 1, 7);
        if (c->length > widths[kind]) widths[kind] = c->length;
      }
    }
    COPY(at, " BPM\n");
    for (int row = 0; row < 8; ++row) {
      at = put_name(at, &all_names[row], 5);
      for (int kind = 0; kind < 3; ++kind) {
        memcpy(at, kinds[kind].text, kinds[kind].length);
        at += kinds[kind].length;
        const struct cell *c = &ms[row * 3 + kind];
        for (int pad = c->length; pad < widths[kind]; ++pad) *at++ = ' ';
        memcpy(at, c->text, 16);
        at += c->length;
        COPY(at, " ms");
      }
      *at++ = '\n';
    }
    break;
  }
  case CSV:
    at = tempo;
    for (int i = 0; i < 5; ++i) {
      if (i > 0) {
        memmove(at, tempo, (size_t)tempo_length);
      }
      at += tempo_length;
      *at++ = ',';
      at = put_name(at, &form_names[i], 0);
      COPY(at, ",straight,");
      at += number(at, rintf(beat_ms / (float)(1 << i)), 1, 7);
      *at++ = '\n';
    }
    break;
  case JSON: {
    char digits[16];
    memcpy(digits, tempo, 16);
    at = tempo;
    COPY(at, "{\"tempo\":");
    memcpy(at, digits, 16);
    at += tempo_length;
    COPY(at, ",\"notes\":[");
    for (int i = 0; i < 5; ++i) {
      if (i > 0) *at++ = ',';
      COPY(at, "{\"note\":\"");
      at = put_name(at, &form_names[i], 0);
      COPY(at, "\",\"kind\":\"straight\",\"ms\":");
      at += number(at, rintf(beat_ms / (float)(1 << i)), 1, 7);
      *at++ = '}';
    }
    COPY(at, "]}\n");
    break;
  }
  }
  commit(at);
}

/* The tempo of a line as the program reads it: blanks, a sign, digits with
 * one point; anything else ends the number, and no digit reads as 0. */
static float tempo_of(const char *text, const char *end) {
  while (text < end && (*text == ' ' || *text == '\t')) ++text;
  int negative = 0;
  if (text < end && (*text == '+' || *text == '-')) negative = *text++ == '-';
  long long digits = 0;
  int places = -1;
  for (; text < end; ++text) {
    if (*text >= '0' && *text <= '9') {
      digits = digits * 10 + (*text - '0');
      if (places >= 0) ++places;
    } else if (*text == '.' && places < 0) {
      places = 0;
    } else {
      break;
    }
  }
  static const double powers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  const float value = (float)((double)digits / powers[places < 0 ? 0 : places]);
  return negative ? -value : value;
}

static void reject(const char *text, size_t length) {
  static const char before[] = "bpmdelay: ";
  static const char after[] = ": Error: BPM must be between 1 and 32764\n";
  if (err_length + length + sizeof before + sizeof after > sizeof err) {
    if (write(2, err, err_length) < 0) _exit(1);
    err_length = 0;
  }
  memcpy(err + err_length, before, sizeof before - 1);
  err_length += sizeof before - 1;
  memcpy(err + err_length, text, length);
  err_length += length;
  memcpy(err + err_length, after, sizeof after - 1);
  err_length += sizeof after - 1;
}

int main(int argc, char **argv) {
  static const char *const names[] = {"default", "places-hz", "all", "csv", "json"};
  enum format format = DEFAULT;
  for (int i = 0; argc > 1 && i < 5; ++i)
    if (strcmp(argv[1], names[i]) == 0) format = (enum format)i;
  if (format == CSV) PUT("tempo,note,kind,ms\n");

  static char in[1 << 16];
  size_t kept = 0;
  int answered = 0;
  for (;;) {
    const ssize_t got = read(0, in + kept, sizeof in - kept);
    if (got <= 0) break;
    const char *line = in;
    const char *const end = in + kept + (size_t)got;
    for (const char *newline; (newline = memchr(line, '\n', (size_t)(end - line))) != NULL;
         line = newline + 1) {
      const float bpm = tempo_of(line, newline);
      if (!(bpm >= 1 && bpm <= 32764)) {
        reject(line, (size_t)(newline - line));
        continue;
      }
      if (answered++ && format <= ALL) PUT("\n");
      answer(format, bpm);
    }
    kept = (size_t)(end - line);
    memmove(in, line, kept);
  }
  flush_out();
  if (err_length > 0 && write(2, err, err_length) < 0) return 1;
  return 0;
}
