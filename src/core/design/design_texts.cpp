#include "core/design/design_texts.h"

namespace voltaro {

DesignTexts designTexts(const Inputs& in)
{
    DesignTexts texts;
    for (std::size_t i = 0; i < designFields.size(); ++i)
        texts[i] = in.text(designFields[i]);
    return texts;
}

void setDesignTexts(Inputs& in, const DesignTexts& texts)
{
    for (std::size_t i = 0; i < designFields.size(); ++i)
        in.setText(designFields[i], texts[i]);
}

}  // namespace voltaro
