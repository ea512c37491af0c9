// One whole frame of the launcher screen.
#pragma once

void draw();
