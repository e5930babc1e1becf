#pragma once
// Numbers of the pit stands page (controls, strings). Plain #defines: velarik.rc reads this file too.
