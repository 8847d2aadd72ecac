// The texts of the prompt that offers a board's colouring plan as a hint.
#pragma once

#include <string>

class DyeSelectInfo {
public:
    std::string Question = "是否需要我来提示一下呢";
    std::string No = "不用了，我自己可以";
    std::string Yes = "参考一下";
};
