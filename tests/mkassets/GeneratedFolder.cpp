#include "GeneratedFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

GeneratedFolder::GeneratedFolder(const std::string& name)
    : m_path(testing::TempDir() + "velmora-media-" + name + "-" + std::to_string(getpid()))
{
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

GeneratedFolder::~GeneratedFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string assets_dir() { return VELMORA_ASSETS_DIR; }
