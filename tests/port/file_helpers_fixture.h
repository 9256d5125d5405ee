// The scratch folder of the file-helper tests.
#pragma once

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

#include "scratch_dir.h"

// A scratch directory holding the file file.txt and the directory out.
class FileHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    root = make_scratch_dir("numplace-port-");
    ASSERT_NE(root, "");
    ASSERT_EQ(make_dir(root + "/out"), 0);
    FILE *f = fopen((root + "/file.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
  }
  void TearDown() override { ASSERT_EQ(remove_tree(root), 0); }
  std::string root;
};
