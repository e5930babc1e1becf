#pragma once
// Numbers of the tools dialogs (controls, strings). Plain #defines: velarik.rc reads this file too.
