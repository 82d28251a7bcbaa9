#pragma once
// What a save of the address sheet did to the stock, for those who show it.

// Created: a new address; Variant: a variant of the shown address; Changed: the address itself.
enum class AddressChange { Created, Variant, Changed };
