/*
 * Runs a program to its end in a controlled environment and returns its exit status and both
 * output streams.
 */
#include "render/render_process.h"

#include <QProcess>

#include "support/app_fixture.h"

Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& configDir, const std::string& workDir, const std::string& stdinFile,
                   const Environment& environment) {
  EnsureToolkit();
  QProcess process;
  if (!workDir.empty()) process.setWorkingDirectory(QString::fromStdString(workDir));
  if (!stdinFile.empty()) process.setStandardInputFile(QString::fromStdString(stdinFile));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Removed before the caller's settings are applied, so a test can still set them. An empty value
  // there means unset.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(configDir));
  for (const auto& [name, value] : environment) {
    if (value.empty())
      env.remove(QString::fromStdString(name));
    else
      env.insert(QString::fromStdString(name), QString::fromStdString(value));
  }
  process.setProcessEnvironment(env);
  QStringList arguments;
  for (const auto& arg : args) arguments << QString::fromStdString(arg);
  process.start(QString::fromStdString(program), arguments);
  // With no input file, closing the pipe lets a program that reads standard input see its end
  // instead of waiting.
  if (stdinFile.empty()) process.closeWriteChannel();
  // Returning here destroys the QProcess, which kills the child. Status -1 also stands for a
  // crash, but then with the real output.
  if (!process.waitForFinished(60'000)) return {-1, "", "did not finish"};
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}
