#pragma once

#include <paginox/read_only_file.h>
