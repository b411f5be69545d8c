// The reading of a followed MIDI clock: the times its ticks arrive go in,
// the tempo to show comes out. A clock's ticks jitter (a hardware clock's by
// a millisecond or two), and a reading that moved with every tick would
// show a new tempo many times a beat; this one moves only on evidence that
// the jitter cannot give.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace bpm {

/// The tempo of the ticks in the window and how sure it is.
struct ClockEstimate {
  /// Beats per minute, from the least-squares slope of the tick times.
  double bpm;
  /// How far the tempo may be off by the jitter alone, in BPM: the
  /// standard error of the fit, widened for a window of few ticks.
  double spread;
  /// The ticks of the window.
  std::size_t ticks;
};

/// The tempo of a MIDI clock, 24 ticks a quarter note. The ticks since the
/// last change of tempo (at most 16 beats of them) are fitted by least
/// squares, leaving out a tick far off the line. Each new tick is compared
/// with where the fit before it puts it: its deviation, in units of the
/// jitter the fit shows, is summed on each side (at most 3 a tick, less 1,
/// never below 0), and a sum beyond 6 (ticks off the line, on the same
/// side, for longer than the jitter explains) is a change of tempo: the
/// window starts again at the tick where the change best fits. Nothing is
/// shown before the ticks span one beat; then the tempo shown changes only
/// when the estimate differs from it by more than half a unit of the shown
/// places and its spread.
class ClockReading {
 public:
  static constexpr int kTicksPerBeat = 24;

  /// The line fitted to the window's ticks: a tick's time, from the first
  /// tick's, against its index.
  struct Line {
    double intercept = 0, slope = 0;
    /// The mean of the indexes fitted, and the sum of their squared
    /// distances from it.
    double index_mean = 0, index_spread = 0;
    /// The ticks fitted, the far ones left out.
    std::size_t kept = 0;
    /// The residuals' standard deviation, at least the least jitter.
    double jitter = 0;
  };

  /// `places`: the decimals of the tempo shown, 0 to 3.
  explicit ClockReading(int places);

  /// A tick that arrived at `seconds`; true when the tempo shown changed.
  bool tick(double seconds);
  /// The clock starts, continues or paused: the ticks so far tell nothing
  /// of the time of the next one. The tempo shown stays until the new
  /// ticks tell another.
  void start_over();

  /// The tempo shown, with its places ("120.0"); none before the ticks of
  /// a clock have spanned one beat.
  const std::optional<std::string>& shown() const { return shown_; }
  /// The tempo of the window; none before it holds a quarter beat of ticks.
  std::optional<ClockEstimate> estimate() const;
  /// The seconds a beat lasts at the tempo of the window; none as estimate().
  std::optional<double> beat_seconds() const;
  /// The time of the latest tick; none before the first, or after a start over.
  std::optional<double> last_tick() const;
  /// Where the window's line puts its latest tick, a time steadier than the
  /// tick's own; none as estimate().
  std::optional<double> fitted_last_tick() const;
  /// How many times the window started again at a change of tempo.
  int changes_found() const { return changes_found_; }

 private:
  /// The line of the window as it is, fitted once.
  const std::optional<Line>& fit() const;
  std::optional<Line> fit_anew() const;
  /// The window changed: its line is to be fitted again.
  void forget_fit() { fitted_.reset(); }
  /// The jitter a fit is judged by: a short window's own residuals say
  /// little, so it is at least what the clock showed before.
  double jitter(const Line& line) const;
  /// Takes the tick at `seconds` into the test for a change of tempo;
  /// true when it found one.
  bool found_change(double seconds);
  /// After a change found: the window from the tick where the two lines,
  /// the fit before and one through the latest ticks, best meet.
  void start_at_change(const Line& before, std::size_t first_suspect);
  /// The tempo shown anew, if the estimate says so.
  bool update_shown();

  int places_;
  /// The times of the window, oldest first.
  std::deque<double> times_;
  /// The sums of the deviations above and below the line, and the index
  /// of the tick after which each last was 0.
  double rise_ = 0, fall_ = 0;
  std::size_t rise_from_ = 0, fall_from_ = 0;
  /// The jitter of the last window that held two beats of ticks.
  double known_jitter_;
  int changes_found_ = 0;
  mutable std::optional<std::optional<Line>> fitted_;
  /// Room for the fit's work, kept from one fit to the next.
  mutable std::vector<double> residuals_, deviations_;
  mutable std::vector<bool> kept_;
  std::optional<std::string> shown_;
  double shown_bpm_ = 0;
};

}  // namespace bpm
