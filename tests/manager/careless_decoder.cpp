// Test double: a 7plus decoder of another make that decodes whatever a set names. For the tail
// "BASE -k" it writes, in its current directory, the file BASE.ERR holding the text of the
// variable DECODED_TEXT, as it would for a set whose file is named BASE.ERR.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const char* text = std::getenv("DECODED_TEXT");
  std::string name = std::string(argv[1]) + ".ERR";
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr || text == nullptr) return 2;
  std::fputs(text, file);
  std::fclose(file);
  return 0;
}
