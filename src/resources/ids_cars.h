#pragma once
// Numbers of the cars page (controls, strings). Plain #defines: velarik.rc reads this file too.
