#pragma once
// Numbers of the transfer dialogs (controls, strings). Plain #defines: velarik.rc reads this file too.
