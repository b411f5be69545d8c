// The ports written for --list-ports: a line a port, or CSV and JSON Lines
// records.
#include "clock/port_listing.hpp"

#include <string_view>

#include "io/shown_text.hpp"

namespace bpm {

namespace {

/// A CSV field: quoted when it holds a comma or a quote, its quotes doubled.
std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

/// A JSON string; shown text holds no control characters.
std::string json_string(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string port_listing(std::span<const PortListing> ports, OutputFormat format,
                         bool utf8_locale) {
  const auto shown = [utf8_locale](const std::string& name) {
    return std::string(ShownText(name, utf8_locale).view());
  };
  std::string text = format == OutputFormat::csv ? "port,client,port_name,send,follow\n" : "";
  for (const PortListing& port : ports) {
    const std::string address = address_text(port.address);
    const std::string client = shown(port.client_name), name = shown(port.port_name);
    const char* send = port.takes_input ? "true" : "false";
    const char* follow = port.gives_output ? "true" : "false";
    switch (format) {
      case OutputFormat::text: {
        std::string what = port.takes_input ? "send" : "";
        if (port.gives_output) what += what.empty() ? "follow" : ", follow";
        text += address + std::string(address.size() < 8 ? 8 - address.size() : 1, ' ') + client +
                ": " + name + " (" + what + ")\n";
        break;
      }
      case OutputFormat::csv:
        text += address + "," + csv_field(client) + "," + csv_field(name) + "," + send + "," +
                follow + "\n";
        break;
      case OutputFormat::json:
        text += "{\"port\":\"" + address + "\",\"client\":" + json_string(client) +
                ",\"port_name\":" + json_string(name) + ",\"send\":" + send +
                ",\"follow\":" + follow + "}\n";
        break;
    }
  }
  return text;
}

}  // namespace bpm
