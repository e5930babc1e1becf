#pragma once
// Numbers of the pages area (resources, controls, commands, strings). Plain #defines: velarik.rc
// reads this file too.
