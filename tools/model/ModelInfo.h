#pragma once

#include <iosfwd>
#include <string>

namespace torsanel {

class ISceneNode;

// Prints a model as an indented tree, then totals by node type and the model's bounds.
void PrintModelInfo(ISceneNode& root, std::ostream& out);

// "info FILE" and "check FILE": exit statuses of the command line tool.
int RunInfo(const std::string& path, std::ostream& out, std::ostream& err);
int RunCheck(const std::string& path, std::ostream& out, std::ostream& err);

} // namespace torsanel
