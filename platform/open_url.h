#pragma once
// Opening web addresses, mail addresses and files with the desktop, and the program launchers'
// checks. Outside programs are started with an argument vector only.
#include <string>
#include <vector>

constexpr int kShowNormal = 1;

// Opens target with the desktop; when that fails, with the open command of the browser that
// .htm files are associated with. The desktop's result (above 32 success), or the program
// start's (above 31 success).
int OpenUrl(const std::string& target, int showMode = kShowNormal);
// The default value of a key under the classes root; this system keeps no registry, so no key
// is ever found (a non-zero result).
int ReadRegistryValue(int rootKey, const std::string& subKey, std::string& value);
// The browser's open command as an argument vector: the command's words up to "%1" (quoted or
// bare), then target; a command without "%1" gets target as one more argument.
std::vector<std::string> OpenCommandArguments(const std::string& command, const std::string& target);

// A text stored in the product information may be opened only as a web or mail link: http,
// https or mailto; a bare mail address is given "mailto:". Empty for anything else.
std::string StoredLink(const std::string& text, bool mail);
// The support mail of the Help Center: the address, the subject, and the message's UTF-8 bytes
// each as %xx; message is in the records' code page.
std::string SupportMailLink(const std::string& address, const std::string& message);

// The message a launcher shows for a desktop open result of 32 or less; empty above 32.
std::string ApplicationFailureText(int result);
// The name a launched program's window carries: the file name without folder or extension.
std::string ProgramWindowTitle(const std::string& path);
