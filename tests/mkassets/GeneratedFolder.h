#pragma once
// A fresh run folder under the test's temporary directory, removed at the end of the suite.

#include <string>

class GeneratedFolder {
public:
    explicit GeneratedFolder(const std::string& name);
    ~GeneratedFolder();
    GeneratedFolder(const GeneratedFolder&) = delete;
    GeneratedFolder& operator=(const GeneratedFolder&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

std::string assets_dir();
