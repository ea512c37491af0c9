// A test that runs as a launcher whose program folder (and data folder) is a
// fresh temporary folder: launcher.txt is written there, and a "roms"
// folder an import makes goes there too.
#pragma once
#include <gtest/gtest.h>

#include "core/state.h"
#include "store/datafolder.h"
#include "testutil.h"

class InProgramFolder : public ::testing::Test {
protected:
    TempDir program;
    void SetUp() override
    {
        resetState();
        zv_data_path_reset();
        zv_decide_data_folder(program.path().c_str());
        copyText(app.launcherPath, sizeof app.launcherPath, (program / "launcher.txt").c_str());
    }
    void TearDown() override
    {
        resetState();
        zv_data_path_reset();
    }
};
