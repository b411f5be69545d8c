// The least-squares slope of event times against their index, and its
// standard error.
#include "delays/tempo_fit.hpp"

#include <cmath>

namespace bpm {

std::optional<EventFit> fit_event_times(std::span<const double> times) {
  const std::size_t n = times.size();
  if (n < 2) return std::nullopt;
  const double count = static_cast<double>(n);
  // Centred on the means, which keeps large clock readings from eating the
  // digits of the intervals.
  const double mean_index = (count - 1) / 2;
  double mean_time = 0;
  for (const double t : times) mean_time += t;
  mean_time /= count;
  // The sum of the squared centred indexes: n (n^2 - 1) / 12.
  const double index_spread = count * (count * count - 1) / 12;
  double covariance = 0;
  for (std::size_t i = 0; i < n; ++i) {
    covariance += (static_cast<double>(i) - mean_index) * (times[i] - mean_time);
  }
  const double slope = covariance / index_spread;
  double standard_error = 0;
  if (n >= 3) {
    double squared_residuals = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double residual = times[i] - mean_time - slope * (static_cast<double>(i) - mean_index);
      squared_residuals += residual * residual;
    }
    standard_error = std::sqrt(squared_residuals / (count - 2) / index_spread);
  }
  return EventFit{slope, standard_error, n};
}

}  // namespace bpm
