// Standard input a line at a time, each handed out as soon as it has
// arrived, not once the input has ended.
#pragma once

#include <functional>
#include <string>

class InputLines {
 public:
  // The next line, its line feed kept (the last line may have none); false
  // at the end of the input, on a read error, or once stop() says so (it is
  // asked every 100 ms while nothing arrives).
  bool Next(std::string& line, const std::function<bool()>& stop);

 private:
  std::string pending_;  // arrived, not yet handed out
  bool ended_ = false;
};
